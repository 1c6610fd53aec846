// SPDX-License-Identifier: MIT
#include "platform/terminal/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/cp437.h"
#include "platform/terminal/frame_composer.h"
#include "support/tiny_terminal.h"

namespace pavok {
namespace {

using testing::Difference;
using testing::TinyKind;
using testing::TinyTerminal;
using testing::Visible;

constexpr std::uint8_t kReverse = Attribute(0, 7);
constexpr const char* kAscii = "ANSI_X3.4-1968";

// Line-drawing sets as terminfo entries give them: xterm's, screen's (G1 and the
// shifts SO and SI) and one chosen by SGR.
constexpr const char* kVt100Acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
const LineDrawingSet kXtermLines{kVt100Acsc, "\x1b(0", "\x1b(B", ""};
const LineDrawingSet kScreenLines{"++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x0e", "\x0f",
                                  "\x1b(B\x1b)0"};
const LineDrawingSet kSgrLines{kVt100Acsc, "\x1b[11m", "\x1b[10m", ""};

RendererOptions Options(ColourMode colours, bool bce, GlyphEncoder glyphs = GlyphEncoder(), RowEditing rows = {}) {
  RendererOptions options;
  options.colours = colours;
  options.bce = bce;
  options.glyphs = std::move(glyphs);
  options.rows = std::move(rows);
  return options;
}

// Row editing as xterm's entry has it (a scroll region with LF and ESC M, IL, DL,
// EL), with ESC D as the index, and with lines inserted and deleted only.
RowEditing XtermRows(std::string index = "\n") {
  RowEditing rows;
  rows.region = true;
  rows.index = std::move(index);
  rows.reverse_index = "\x1bM";
  rows.insert_delete = true;
  rows.by_count = true;
  rows.erase_line = true;
  return rows;
}
RowEditing LineRows(bool by_count = true) {
  RowEditing rows;
  rows.insert_delete = true;
  rows.by_count = by_count;
  rows.erase_line = true;
  return rows;
}

void Put(Frame& frame, int row, int col, const std::string& cp437, std::uint8_t attr = kNormalAttribute) {
  for (const char c : cp437) frame.cells.at(row, col++) = Cell{static_cast<std::uint8_t>(c), attr};
}

// ---------------------------------------------------------------------------------
// Small changes to a shown frame and the exact bytes they cost.

struct ChangeCase {
  const char* name;
  std::function<void(Frame&)> before;  // the frame the terminal shows
  std::function<void(Frame&)> change;
  std::string bytes;
};

// clang-format off
const ChangeCase kChanges[] = {
    {"nothing changed", [](Frame& f) { Put(f, 3, 3, "abc"); }, [](Frame&) {}, ""},
    {"one digit, cursor position unknown after column 80",
     [](Frame& f) { Put(f, 2, 72, "12:00:00"); Put(f, 3, 80, "\xBA"); },
     [](Frame& f) { Put(f, 2, 79, "1"); }, "\x1b[2;79H1"},
    {"one digit, cursor just after the time",
     [](Frame& f) { Put(f, 2, 72, "12:00:00"); }, [](Frame& f) { Put(f, 2, 79, "1"); }, "\b1"},
    {"two digits back: backspaces", [](Frame& f) { Put(f, 2, 72, "12:00:09"); },
     [](Frame& f) { Put(f, 2, 78, "10"); }, "\b\b10"},
    {"a longer way back: a move left", [](Frame& f) { Put(f, 3, 39, "x"); }, [](Frame& f) { Put(f, 3, 35, "y"); },
     "\x1b[5Dy"},
    {"far back, near the row's start: return and forward", [](Frame& f) { Put(f, 3, 60, "x"); },
     [](Frame& f) { Put(f, 3, 3, "y"); }, "\r\x1b[2Cy"},
    {"two cells near each other: the gap is written again",
     [](Frame&) {}, [](Frame& f) { Put(f, 5, 10, "a"); Put(f, 5, 12, "b"); }, "\x1b[5;10Ha b"},
    {"two cells far apart: a forward move",
     [](Frame&) {}, [](Frame& f) { Put(f, 5, 10, "a"); Put(f, 5, 30, "b"); }, "\x1b[5;10Ha\x1b[19Cb"},
    {"a gap in other colours is moved over",
     [](Frame& f) { Put(f, 5, 11, " ", kReverse); }, [](Frame& f) { Put(f, 5, 10, "a"); Put(f, 5, 12, "b"); },
     "\b\b\x1b[ma\x1b[Cb"},
    {"a wide glyph gap costs more than a move",
     [](Frame& f) { Put(f, 5, 11, "\xCD\xCD"); }, [](Frame& f) { Put(f, 5, 10, "a"); Put(f, 5, 13, "b"); },
     "\b\b\ba\x1b[2Cb"},
    {"cells on two rows", [](Frame&) {}, [](Frame& f) { Put(f, 5, 10, "a"); Put(f, 7, 3, "b"); },
     "\x1b[5;10Ha\x1b[7;3Hb"},
    {"short forms of the absolute move", [](Frame& f) { Put(f, 1, 80, "x"); },
     [](Frame& f) { Put(f, 1, 1, "a"); Put(f, 1, 50, "b"); Put(f, 9, 1, "c"); },
     "\x1b[Ha\x1b[48Cb\x1b[9Hc"},
    {"row 1 from an unknown position", [](Frame& f) { Put(f, 24, 80, "x"); }, [](Frame& f) { Put(f, 1, 7, "a"); },
     "\x1b[;7Ha"},
    {"back to column 1 of the same row", [](Frame& f) { Put(f, 3, 5, "a"); }, [](Frame& f) { Put(f, 3, 1, "b"); },
     "\rb"},
    {"column 80, then the next row", [](Frame&) {}, [](Frame& f) { Put(f, 3, 80, "a"); Put(f, 4, 1, "b"); },
     "\x1b[3;80Ha\x1b[4Hb"},
    {"column 80, then the same row's start", [](Frame&) {}, [](Frame& f) { Put(f, 3, 79, "ab"); Put(f, 4, 80, "c"); },
     "\x1b[3;79Hab\x1b[4;80Hc"},
    {"control-code glyphs and blanks that are not spaces",
     [](Frame&) {}, [](Frame& f) { Put(f, 8, 8, std::string("\x01\x0D\x00\xFF", 4)); },
     "\x1b[8;8H☺♪ \u00A0"},
    {"hardware cursor on", [](Frame&) {},
     [](Frame& f) { f.text_cursor = true; f.cursor_row = 10; f.cursor_col = 20; f.cursor_block = true; },
     "\x1b[10;20H\x1b[2 q\x1b[?25h"},
    {"hardware cursor moved along its row",
     [](Frame& f) { f.text_cursor = true; f.cursor_row = 10; f.cursor_col = 20; },
     [](Frame& f) { f.cursor_col = 25; }, "\x1b[5C"},
    {"hardware cursor moved to another row",
     [](Frame& f) { f.text_cursor = true; f.cursor_row = 10; f.cursor_col = 20; },
     [](Frame& f) { f.cursor_row = 11; }, "\x1b[11;20H"},
    {"hardware cursor changes shape",
     [](Frame& f) { f.text_cursor = true; f.cursor_row = 10; f.cursor_col = 20; f.cursor_block = true; },
     [](Frame& f) { f.cursor_block = false; }, "\x1b[4 q"},
    {"hardware cursor off",
     [](Frame& f) { f.text_cursor = true; f.cursor_row = 10; f.cursor_col = 20; },
     [](Frame& f) { f.text_cursor = false; }, "\x1b[?25l"},
    {"cells change under a shown cursor: it comes back",
     [](Frame& f) { f.text_cursor = true; f.cursor_row = 10; f.cursor_col = 20; },
     [](Frame& f) { Put(f, 10, 5, "z"); }, "\r\x1b[4Cz\x1b[14C"},
    {"hardware cursor outside the screen stays on it", [](Frame&) {},
     [](Frame& f) { f.text_cursor = true; f.cursor_row = 40; f.cursor_col = 0; }, "\x1b[25H\x1b[4 q\x1b[?25h"},
};
// clang-format on

// The bytes of `change` once the terminal shows `before`.
std::string ChangeBytes(const RendererOptions& options, const std::function<void(Frame&)>& before,
                        const std::function<void(Frame&)>& change) {
  Renderer renderer(options);
  Frame frame;
  before(frame);
  std::string out;
  renderer.Render(frame, out);
  change(frame);
  out.clear();
  renderer.Render(frame, out);
  return out;
}

TEST(Renderer, SmallChanges) {
  for (const auto& c : kChanges) EXPECT_EQ(Visible(ChangeBytes({}, c.before, c.change)), Visible(c.bytes)) << c.name;
}

// ---------------------------------------------------------------------------------
// Colours: the PC's normal pair in the terminal's default pen, reverse as its
// reverse video, the other pairs explicit; PAVOK_COLOURS=pc explicit everywhere.

// The mouse cursor's default masks over the cell.
std::function<void(Frame&)> Pointer(int row, int col) {
  return [row, col](Frame& f) {
    CursorOverlay overlay;
    overlay.visible = true;
    overlay.row = row;
    overlay.col = col;
    f = ComposeFrame(f.cells, overlay);
  };
}

struct ColourCase {
  const char* name;
  ColourMode colours;
  std::function<void(Frame&)> before;
  std::function<void(Frame&)> change;
  std::string bytes;
};

// clang-format off
const ColourCase kColourCases[] = {
    {"normal pair: the default pen, nothing to set", ColourMode::kTerminal, [](Frame&) {},
     [](Frame& f) { Put(f, 3, 3, "ab"); }, "\x1b[3;3Hab"},
    {"reverse: reverse video of the defaults", ColourMode::kTerminal, [](Frame&) {},
     [](Frame& f) { Put(f, 4, 4, "x", kReverse); }, "\x1b[4;4H\x1b[7mx"},
    {"a reverse box", ColourMode::kTerminal,
     [](Frame& f) { Put(f, 5, 10, "\xDA\xC4\xBF"); Put(f, 6, 10, "\xC0\xC4\xD9"); },
     [](Frame& f) { Put(f, 5, 10, "\xDA\xC4\xBF", kReverse); Put(f, 6, 10, "\xC0\xC4\xD9", kReverse); },
     "\x1b[5;10H\x1b[7m┌─┐\x1b[6;10H└─┘"},
    {"another pair: explicit, bright as 90+", ColourMode::kTerminal, [](Frame&) {},
     [](Frame& f) { Put(f, 3, 3, "x", Attribute(14, 1)); }, "\x1b[3;3H\x1b[93;44mx"},
    {"grey on blue is explicit grey", ColourMode::kTerminal, [](Frame&) {},
     [](Frame& f) { Put(f, 3, 3, "x", Attribute(7, 1)); }, "\x1b[3;3H\x1b[37;44mx"},
    {"white on black is explicit", ColourMode::kTerminal, [](Frame&) {},
     [](Frame& f) { Put(f, 3, 3, "x", Attribute(15, 0)); }, "\x1b[3;3H\x1b[97;40mx"},
    {"the normal pair blinking", ColourMode::kTerminal, [](Frame&) {},
     [](Frame& f) { Put(f, 3, 3, "x", Attribute(23, 0)); }, "\x1b[3;3H\x1b[5mx"},
    {"reverse, then another pair: a reset is shorter", ColourMode::kTerminal, [](Frame&) {},
     [](Frame& f) { Put(f, 3, 3, "x", kReverse); Put(f, 3, 4, "y", Attribute(14, 1)); },
     "\x1b[3;3H\x1b[7mx\x1b[0;93;44my"},
    {"bright, blinking and back", ColourMode::kTerminal,
     [](Frame&) {}, [](Frame& f) { Put(f, 2, 2, "!", 0x8E); Put(f, 2, 3, "?", 0x1F); },
     "\x1b[2;2H\x1b[93;40;5m!\x1b[0;97;44m?"},
    {"mouse cursor over a normal cell: reverse video", ColourMode::kTerminal,
     [](Frame& f) { Put(f, 10, 10, "abc"); }, Pointer(10, 11), "\b\b\x1b[7mb"},
    {"mouse cursor over a reverse cell: the default pen", ColourMode::kTerminal,
     [](Frame& f) { Put(f, 10, 10, "abc", kReverse); }, Pointer(10, 11), "\b\b\x1b[mb"},
    {"mouse cursor over another pair", ColourMode::kTerminal,
     [](Frame& f) { Put(f, 10, 10, "abc", Attribute(14, 1)); }, Pointer(10, 11), "\b\b\x1b[34;43mb"},
    {"PC colours: the normal pair in the resting pen", ColourMode::kPc, [](Frame&) {},
     [](Frame& f) { Put(f, 3, 3, "ab"); }, "\x1b[3;3Hab"},
    {"PC colours: reverse explicit", ColourMode::kPc, [](Frame&) {},
     [](Frame& f) { Put(f, 4, 4, "x", kReverse); }, "\x1b[4;4H\x1b[30;47mx"},
    {"PC colours: mouse cursor over a normal cell", ColourMode::kPc,
     [](Frame& f) { Put(f, 10, 10, "abc"); }, Pointer(10, 11), "\b\b\x1b[30;47mb"},
};
// clang-format on

TEST(Renderer, ColoursOfTheNormalAndOtherPairs) {
  for (const auto& c : kColourCases) {
    EXPECT_EQ(Visible(ChangeBytes(Options(c.colours, true), c.before, c.change)), Visible(c.bytes)) << c.name;
  }
}

TEST(Renderer, HardwareCursorShownAgainResendsShape) {
  Renderer renderer;
  Frame frame;
  frame.text_cursor = true;
  frame.cursor_row = 3;
  frame.cursor_col = 4;
  frame.cursor_block = true;
  std::string out;
  renderer.Render(frame, out);
  frame.text_cursor = false;
  out.clear();
  renderer.Render(frame, out);
  EXPECT_EQ(Visible(out), Visible("\x1b[?25l"));
  frame.text_cursor = true;
  out.clear();
  renderer.Render(frame, out);
  // The cursor did not move while hidden, so only the shape and the show go out.
  EXPECT_EQ(Visible(out), Visible("\x1b[2 q\x1b[?25h"));
}

// Every row of `frame` written whole, each after an absolute move but the first.
std::string AllCells(const Frame& frame) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row > 1) out += "\x1b[" + std::to_string(row) + "H";
    out += Utf8FromCp437(frame.cells.RowText(row));
  }
  return out;
}

// The clear is in the terminal's default colours, which needs no bce; in the PC's
// colours it is black only where bce says an erase paints it, else every blank is
// written.
TEST(Renderer, FirstFrameAndInvalidateDrawEverything) {
  Frame frame;
  Put(frame, 1, 1, "a");
  Put(frame, 4, 1, "\xBA");
  Put(frame, 4, 80, "\xBA");
  Put(frame, 25, 80, "b");
  const std::string cells = "a\x1b[4H║\x1b[78C║\x1b[25;80Hb";
  struct Case {
    const char* name;
    ColourMode colours;
    bool bce;
    std::string bytes;
  };
  const Case cases[] = {
      {"terminal colours, bce", ColourMode::kTerminal, true, "\x1b[?25l\x1b[m\x1b[H\x1b[2J" + cells},
      {"terminal colours, no bce", ColourMode::kTerminal, false, "\x1b[?25l\x1b[m\x1b[H\x1b[2J" + cells},
      {"PC colours, bce", ColourMode::kPc, true, "\x1b[?25l\x1b[0;37;40m\x1b[H\x1b[2J" + cells},
      {"PC colours, no bce", ColourMode::kPc, false, "\x1b[?25l\x1b[m\x1b[H\x1b[2J\x1b[37;40m" + AllCells(frame)},
  };
  for (const auto& c : cases) {
    Renderer renderer(Options(c.colours, c.bce));
    std::string out;
    renderer.Render(frame, out);
    EXPECT_EQ(Visible(out), Visible(c.bytes)) << c.name << ": first frame";
    out.clear();
    renderer.Render(frame, out);
    EXPECT_EQ(out, "") << c.name << ": same frame again";
    renderer.Invalidate();
    out.clear();
    renderer.Render(frame, out);
    EXPECT_EQ(Visible(out), Visible(c.bytes)) << c.name << ": after Invalidate";
  }
}

TEST(Renderer, FullRedrawDrawsBlanksInOtherColours) {
  Frame frame;
  frame.cells.Fill(Cell{' ', kReverse});
  Put(frame, 25, 1, std::string(80, ' '));
  for (const bool bce : {true, false}) {
    std::string out;
    Renderer renderer(Options(ColourMode::kTerminal, bce));
    renderer.Render(frame, out);
    // 24 rows of reverse blanks, the colour set once; row 25 is already blank.
    std::string expected = "\x1b[?25l\x1b[m\x1b[H\x1b[2J\x1b[7m";
    for (int row = 1; row <= 24; ++row) {
      if (row > 1) expected += "\x1b[" + std::to_string(row) + "H";
      expected += std::string(80, ' ');
    }
    EXPECT_EQ(Visible(out), Visible(expected)) << (bce ? "bce" : "no bce");
  }
}

// A frame that becomes blank (the program cleared the screen, or the end's last
// frame) is the terminal's erase, which also clears what the terminal drew that the
// renderer does not know of (a terminal that could not show a character). Where the
// erase does not paint the normal pair (every pair explicit, no bce) the cells are
// written; a frame with rows left unwritten is compared as ever.
TEST(Renderer, AFrameThatBecomesBlankIsErased) {
  struct Case {
    const char* name;
    RendererOptions options;
    bool erased;
  };
  for (const Case& c : {Case{"terminal colours", Options(ColourMode::kTerminal, false), true},
                        Case{"PC colours with bce", Options(ColourMode::kPc, true), true},
                        Case{"PC colours without bce", Options(ColourMode::kPc, false), false}}) {
    Renderer renderer(c.options);
    TinyTerminal term(TinyKind{c.options.bce});
    Frame frame;
    Put(frame, 3, 5, "menu");
    Put(frame, 24, 70, "clock", Attribute(14, 1));
    std::string out;
    renderer.Render(frame, out);
    ASSERT_EQ(term.Feed(out), "") << c.name;
    // The terminal shows something the renderer never sent, as a terminal that
    // drew a character it could not show as garbage; only the erase clears that.
    if (c.erased) {
      ASSERT_EQ(term.Feed("\x1b[10;40Hjunk"), "") << c.name;
    }
    Frame blank;
    out.clear();
    renderer.Render(blank, out);
    ASSERT_EQ(term.Feed(out), "") << c.name << ": " << Visible(out);
    EXPECT_EQ(out.find("\x1b[2J") != std::string::npos, c.erased) << c.name << ": " << Visible(out);
    ASSERT_EQ(Difference(term, blank, c.options.colours), "") << c.name;
    std::string again;
    renderer.Render(blank, again);
    EXPECT_EQ(Visible(again), "") << c.name << ": a blank frame again";
  }
}

TEST(Renderer, ComposeFrameAppliesOverlay) {
  VideoMemory memory;
  memory.at(3, 3) = Cell{'A', kNormalAttribute};
  struct Case {
    const char* name;
    CursorOverlay overlay;
    Cell cell;  // at 3,3 in the frame
    bool text_cursor;
  };
  const Case cases[] = {
      {"hidden", {false, false, 3, 3}, {'A', 0x07}, false},
      {"software, inverted cell", {true, false, 3, 3}, {'A', 0x70}, false},
      {"software, own masks", {true, false, 3, 3, 0x0000, 0x0F18}, {0x18, 0x0F}, false},
      {"hardware", {true, true, 3, 3, 0x77FF, 0x7700, true}, {'A', 0x07}, true},
      {"hardware while hidden", {false, true, 3, 3}, {'A', 0x07}, false},
  };
  for (const auto& c : cases) {
    const Frame frame = ComposeFrame(memory, c.overlay);
    EXPECT_EQ(frame.cells.at(3, 3), c.cell) << c.name;
    EXPECT_EQ(frame.text_cursor, c.text_cursor) << c.name;
    if (c.text_cursor) {
      EXPECT_EQ(frame.cursor_row, c.overlay.row) << c.name;
      EXPECT_EQ(frame.cursor_col, c.overlay.col) << c.name;
      EXPECT_EQ(frame.cursor_block, c.overlay.block) << c.name;
    }
    Frame rest = frame;
    rest.cells.at(3, 3) = memory.at(3, 3);
    EXPECT_TRUE(rest.cells == memory) << c.name << ": only the cell under the pointer changes";
  }
}

// ---------------------------------------------------------------------------------
// Characters outside UTF-8: box characters through the terminal's line-drawing set
// and its shifts, the others in the locale's set or as ASCII stand-ins.

struct CharsetCase {
  const char* name;
  std::string codeset;
  LineDrawingSet lines;
  std::function<void(Frame&)> before;
  std::function<void(Frame&)> change;
  std::string bytes;
};

// clang-format off
const CharsetCase kCharsetCases[] = {
    {"UTF-8", "UTF-8", kXtermLines, [](Frame&) {}, [](Frame& f) { Put(f, 5, 10, "\xC9\xCD\xBB \x82"); },
     "\x1b[5;10H╔═╗ é"},
    // A blank is never written in the line-drawing set (mlterm draws it as a
    // missing glyph there): an unchanged one is passed over.
    {"Latin-1, ESC ( 0: no blank in the set", "ISO-8859-1", kXtermLines, [](Frame&) {},
     [](Frame& f) { Put(f, 5, 10, "\xC9\xCD\xBB \x82"); }, "\x1b[5;10H\x1b(0lqk\x1b[C\x1b(B\xE9"},
    {"ASCII, SO and SI", kAscii, kScreenLines, [](Frame&) {}, [](Frame& f) { Put(f, 5, 10, "\xC9\xCD\xBB \x82"); },
     "\x1b[5;10H\x0elqk\x1b[C\x0f" "e"},
    {"a changed blank between box characters leaves the set", "ISO-8859-1", kXtermLines,
     [](Frame& f) { Put(f, 5, 13, "x"); }, [](Frame& f) { Put(f, 5, 10, "\xC9\xCD\xBB \xBB"); },
     "\b\b\b\b\x1b(0lqk\x1b(B \x1b(0k\x1b(B"},
    {"ASCII without line drawing: stand-ins", kAscii, {}, [](Frame&) {},
     [](Frame& f) { Put(f, 5, 10, "\xC9\xCD\xBB \x82\xDB\x01"); }, "\x1b[5;10H+=+ e#o"},
    {"line drawing back off before the frame ends", "ISO-8859-1", kXtermLines, [](Frame&) {},
     [](Frame& f) { Put(f, 5, 10, "\xB3"); }, "\x1b[5;10H\x1b(0x\x1b(B"},
    {"a gap of box characters: rewritten in the set, 1 byte each", "ISO-8859-1", kXtermLines,
     [](Frame& f) { Put(f, 5, 11, "\xCD\xCD\xCD"); }, [](Frame& f) { Put(f, 5, 10, "\xC9"); Put(f, 5, 14, "\xBB"); },
     "\b\b\b\b\x1b(0lqqqk\x1b(B"},
    {"the same gap in UTF-8: 3 bytes each, moved over", "UTF-8", {},
     [](Frame& f) { Put(f, 5, 11, "\xCD\xCD\xCD"); }, [](Frame& f) { Put(f, 5, 10, "\xC9"); Put(f, 5, 14, "\xBB"); },
     "\b\b\b\b╔\x1b[3C╗"},
    {"a gap of text is not rewritten inside the set", "ISO-8859-1", kXtermLines,
     [](Frame& f) { Put(f, 5, 11, "ab"); }, [](Frame& f) { Put(f, 5, 10, "\xC9"); Put(f, 5, 13, "\xBB"); },
     "\b\b\b\x1b(0l\x1b[2Ck\x1b(B"},
    {"set chosen by SGR: a reset leaves it", "ISO-8859-1", kSgrLines, [](Frame&) {},
     [](Frame& f) { Put(f, 5, 10, "\xDA", kReverse); Put(f, 5, 11, "\xBF"); },
     "\x1b[5;10H\x1b[7m\x1b[11ml\x1b[m\x1b[11mk\x1b[10m"},
};
// clang-format on

TEST(Renderer, CharactersInTheLocalesSet) {
  for (const auto& c : kCharsetCases) {
    const RendererOptions options = Options(ColourMode::kTerminal, true, GlyphEncoder::ForCodeset(c.codeset, c.lines));
    EXPECT_EQ(Visible(ChangeBytes(options, c.before, c.change)), Visible(c.bytes)) << c.name;
  }
}

// A full redraw also puts the terminal in its normal set, whatever a child left.
TEST(Renderer, FullRedrawLeavesTheLineDrawingSet) {
  struct Case {
    const char* name;
    LineDrawingSet lines;
    std::string bytes;
  };
  const Case cases[] = {
      {"ESC ( B", kXtermLines, "\x1b[?25l\x1b(B\x1b[m\x1b[H\x1b[2J"},
      {"G1 made the line-drawing set, then SI", kScreenLines, "\x1b[?25l\x1b(B\x1b)0\x0f\x1b[m\x1b[H\x1b[2J"},
      {"no line drawing", {}, "\x1b[?25l\x1b[m\x1b[H\x1b[2J"},
  };
  for (const auto& c : cases) {
    Renderer renderer(Options(ColourMode::kTerminal, true, GlyphEncoder::ForCodeset(kAscii, c.lines)));
    std::string out;
    renderer.Render(Frame{}, out);
    EXPECT_EQ(Visible(out), Visible(c.bytes)) << c.name;
  }
}

// ---------------------------------------------------------------------------------
// The checking terminal, then random frames through it on terminals of every kind.

TEST(Renderer, TinyTerminalCatchesWrongOutput) {
  // The checker itself must notice bad output, or the property test proves nothing.
  const TinyKind utf8;
  const TinyKind latin1{false, TinyKind::Text::kLatin1, TinyKind::Shifts::kNone};
  const TinyKind ascii{false, TinyKind::Text::kAscii, TinyKind::Shifts::kDesignate};
  struct Case {
    const char* name;
    TinyKind kind;
    std::string bytes;
    bool error;
  };
  // clang-format off
  const Case cases[] = {
      {"good", utf8, "\x1b[0;37;40m\x1b[H\x1b[2J\x1b[3;80Hx\x1b[4Hy\x1b[7;39;49mz\x1b[27m", false},
      {"Latin-1 text", latin1, "\x1b[H\xE9", false},
      {"line drawing", ascii, "\x1b[H\x1b(0q\x1b(B", false},
      {"wrap relied on", utf8, "\x1b[0;37;40m\x1b[3;80Hxy", true},
      {"off the frame", utf8, "\x1b[26;1H", true},
      {"unknown sequence", utf8, "\x1b[S", true},
      {"line feed while a wrap is pending", utf8, "\x1b[3;80Hx\n", true},
      {"erase to the line's start", utf8, "\x1b[3;5H\x1b[1K", true},
      {"erase line while a wrap is pending", utf8, "\x1b[3;80Hx\x1b[K", true},
      {"erase line in reverse video", utf8, "\x1b[3H\x1b[7m\x1b[K", true},
      {"scroll in blink", utf8, "\x1b[5m\x1b[25H\n", true},
      {"reverse index in reverse video", utf8, "\x1b[7m\x1b[H\x1bM", true},
      {"a scroll region of one row", utf8, "\x1b[5;5r", true},
      {"a scroll region off the terminal", utf8, "\x1b[5;26r", true},
      {"insert line outside the region", utf8, "\x1b[5;10r\x1b[3H\x1b[L", true},
      {"a move forward from the column a line change left", utf8, "\x1b[3H\x1b[2M\x1b[C", true},
      {"text after a line change", utf8, "\x1b[3H\x1b[Lx", true},
      {"row editing", utf8, "\x1b[2;9r\x1b[9H\n\x1b" "D\x1b[2H\x1bM\x1b[r\x1b[4H\x1b[3L\x1b[4H\x1b[M\x1b[4;2H\x1b[K", false},
      {"DEL", utf8, "\x1b[H\x7f", true},
      {"C1 byte in an 8-bit set", latin1, "\x1b[Hx\x9b" "2J", true},
      {"C1 character in UTF-8", utf8, "\x1b[H\xC2\x9B", true},
      {"a byte above ASCII", ascii, "\x1b[H\xE9", true},
      {"SO where the terminal has no G1", ascii, "\x1b[H\x0e", true},
      {"line drawing in UTF-8", utf8, "\x1b(0", true},
      {"SGR 11 where it means nothing", latin1, "\x1b[11m", true},
      {"erase in reverse video", utf8, "\x1b[7m\x1b[2J", true},
      {"backspace while a wrap is pending", utf8, "\x1b[3;80Hx\b", true},
      {"move left off the frame", utf8, "\x1b[3;2H\x1b[5D", true},
  };
  // clang-format on
  for (const auto& c : cases) {
    TinyTerminal term(c.kind);
    EXPECT_EQ(!term.Feed(c.bytes).empty(), c.error) << c.name;
  }
  Frame blank;
  TinyTerminal cleared;
  ASSERT_EQ(cleared.Feed("\x1b[m\x1b[?25l\x1b[2J"), "");
  EXPECT_EQ(Difference(cleared, blank), "") << "cleared in default colours: the normal pair in the terminal's own";
  EXPECT_NE(Difference(cleared, blank, ColourMode::kPc), "") << "cleared in default colours, not 7 on 0";
  TinyTerminal no_bce(TinyKind{false});
  ASSERT_EQ(no_bce.Feed("\x1b[0;37;40m\x1b[?25l\x1b[2J"), "");
  EXPECT_NE(Difference(no_bce, blank, ColourMode::kPc), "") << "without bce the erase is not black";
  TinyTerminal drawn(ascii);
  ASSERT_EQ(drawn.Feed("\x1b[?25l\x1b(B\x1b[m\x1b[2J\x1b[H\x1b(0l\x1b(B"), "");
  Frame corner;
  Put(corner, 1, 1, "\xC9");
  EXPECT_EQ(Difference(drawn, corner), "") << "╔ drawn as the line-drawing corner";
  Put(corner, 1, 1, "\xCD");
  EXPECT_NE(Difference(drawn, corner), "") << "a corner is not a horizontal line";
}

// A frame that changes by a random amount: single cells, runs, whole rows, colours,
// the mouse cursor's kind of inverted cell, the hardware cursor.
class FrameMutator {
 public:
  explicit FrameMutator(unsigned seed) : rng_(seed) {}

  void Mutate(Frame& frame) {
    const int kind = Pick(10);
    const int edits = kind < 3 ? 1 : kind < 6 ? Pick(6) + 1 : kind < 8 ? Pick(40) : 200;
    const int rows = frame.cells.Rows();
    const int cols = frame.cells.Cols();
    for (int e = 0; e < edits; ++e) {
      const int row = Pick(rows) + 1;
      const int col = Pick(cols) + 1;
      const int run = Pick(4) == 0 ? Pick(cols + 1 - col) + 1 : 1;
      const Cell cell{kChars[Pick(kChars.size())], kAttrs[Pick(kAttrs.size())]};
      for (int c = col; c < col + run; ++c) {
        Cell& target = frame.cells.at(row, c);
        if (Pick(3) == 0) {
          target.attr = static_cast<std::uint8_t>(target.attr ^ 0x77);  // inverted, as the mouse cursor
        } else {
          target = cell;
        }
      }
    }
    if (Pick(3) == 0) MoveRows(frame);
    if (Pick(4) == 0) {
      frame.text_cursor = Pick(2) == 0;
      frame.cursor_row = Pick(rows) + 1;
      frame.cursor_col = Pick(3) == 0 ? cols : Pick(cols) + 1;
      frame.cursor_block = Pick(2) == 0;
    }
  }

  // Rows of a region of any rows shifted up or down by 1 to 3 (a log's window, the
  // console's scroll); the rows that come in are blank or new text, the rest of the
  // frame stays.
  void MoveRows(Frame& frame) {
    const int rows = frame.cells.Rows();
    const int top = Pick(rows) + 1;
    const int bottom = Pick(4) == 0 ? rows : top + Pick(rows - top + 1);
    const int shift = Pick(3) + 1;
    const bool up = Pick(2) == 0;
    const VideoMemory before = frame.cells;
    const bool blank = Pick(2) == 0;
    for (int row = top; row <= bottom; ++row) {
      const int from = up ? row + shift : row - shift;
      const int length = Pick(frame.cells.Cols() + 1);
      const Cell text{kChars[Pick(kChars.size())], kAttrs[Pick(kAttrs.size())]};
      for (int col = 1; col <= frame.cells.Cols(); ++col) {
        if (from >= top && from <= bottom) {
          frame.cells.at(row, col) = before.at(from, col);
        } else {
          frame.cells.at(row, col) = blank || col > length ? Cell{} : text;
        }
      }
    }
  }

  int Pick(std::size_t n) { return static_cast<int>(rng_() % n); }
  int Pick(int n) { return Pick(static_cast<std::size_t>(n)); }

 private:
  static constexpr std::array<std::uint8_t, 18> kChars = {' ',  ' ',  'a',  'Z',  '0',  'q',  0x00, 0xFF, 0xC9,
                                                          0xCD, 0xB3, 0x01, 0xDB, 0x82, 0xF8, 0xB0, 0x9E, 0xDA};
  static constexpr std::array<std::uint8_t, 9> kAttrs = {0x07, 0x07, 0x70, 0x0F, 0x1E, 0x87, 0xCF, 0xF0, 0x17};
  std::mt19937 rng_;
};

struct TerminalSetup {
  const char* name;
  RendererOptions options;
  TinyKind kind;
};

std::vector<TerminalSetup> TerminalSetups() {
  using Text = TinyKind::Text;
  using Shifts = TinyKind::Shifts;
  const auto latin1 = [](const LineDrawingSet& lines) { return GlyphEncoder::ForCodeset("ISO-8859-1", lines); };
  const auto ascii = [](const LineDrawingSet& lines) { return GlyphEncoder::ForCodeset(kAscii, lines); };
  const GlyphEncoder utf8;
  // clang-format off
  return {
      {"UTF-8, terminal colours, bce", Options(ColourMode::kTerminal, true, utf8, XtermRows()), {true}},
      {"UTF-8, terminal colours, no bce", Options(ColourMode::kTerminal, false, utf8, XtermRows()), {false}},
      {"UTF-8, PC colours, bce", Options(ColourMode::kPc, true, utf8, XtermRows("\x1b" "D")), {true}},
      {"UTF-8, PC colours, no bce", Options(ColourMode::kPc, false, utf8, XtermRows()), {false}},
      {"Latin-1, ESC ( 0", Options(ColourMode::kTerminal, false, latin1(kXtermLines), XtermRows()),
       {false, Text::kLatin1, Shifts::kDesignate}},
      {"ASCII, SO and SI, PC colours", Options(ColourMode::kPc, false, ascii(kScreenLines), LineRows(false)),
       {false, Text::kAscii, Shifts::kLockingShift}},
      {"Latin-1, SGR 11", Options(ColourMode::kTerminal, true, latin1(kSgrLines), LineRows()),
       {true, Text::kLatin1, Shifts::kSgr}},
      {"ASCII without line drawing", Options(ColourMode::kTerminal, false, ascii({}), XtermRows()),
       {false, Text::kAscii}},
      {"UTF-8, terminal colours, IL and DL", Options(ColourMode::kTerminal, false, utf8, LineRows()), {false}},
      {"UTF-8, PC colours, bce, IL and DL", Options(ColourMode::kPc, true, utf8, LineRows()), {true}},
      {"UTF-8, no row editing", Options(ColourMode::kTerminal, true), {true}},
      {"UTF-8, PC colours, no row editing", Options(ColourMode::kPc, false), {false}},
  };
  // clang-format on
}

// The control sequences of `bytes` that end in `final` (ESC [ parameters final).
int SequencesEndingIn(const std::string& bytes, char final) {
  int count = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
    std::size_t end = i + 2;
    while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';')) ++end;
    if (end < bytes.size() && bytes[end] == final) ++count;
  }
  return count;
}

TEST(Renderer, RandomFramesReachTheTerminal) {
  for (const TerminalSetup& setup : TerminalSetups()) {
    // Where the terminal has them, the frames do scroll and erase lines, so the
    // checks above cover them.
    int moves = 0;
    int erases = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
      FrameMutator mutator(seed);
      Renderer renderer(setup.options);
      // Told of the terminal's 25 rows, it scrolls them all without a region.
      if (seed % 2 == 0) renderer.SetTerminalRows(25);
      TinyTerminal term(setup.kind);
      Frame frame;
      for (int step = 0; step < 400; ++step) {
        mutator.Mutate(frame);
        if (mutator.Pick(50) == 0) renderer.Invalidate();
        std::string out;
        renderer.Render(frame, out);
        const std::string where =
            std::string(setup.name) + ", seed " + std::to_string(seed) + " step " + std::to_string(step);
        const std::string error = term.Feed(out);
        ASSERT_EQ(error, "") << where << ": " << Visible(out);
        ASSERT_EQ(Difference(term, frame, setup.options.colours), "") << where;
        moves += SequencesEndingIn(out, setup.options.rows.region ? 'r' : 'L');
        erases += SequencesEndingIn(out, 'K');
        ASSERT_FALSE(term.line_drawing()) << where << ": the frame ends in the line-drawing set";
        ASSERT_TRUE(term.whole_screen_scrolls()) << where << ": the frame ends in a scroll region";
        if (mutator.Pick(20) == 0) {
          // Given back to a child: the pen is the default one, and the next frame
          // knows it.
          std::string reset;
          renderer.ResetPen(reset);
          ASSERT_EQ(term.Feed(reset), "") << where;
          ASSERT_EQ(term.pen(), TinyTerminal::Pen{}) << where << ": ResetPen left another pen";
        }
        std::string again;
        renderer.Render(frame, again);
        ASSERT_EQ(Visible(again), "") << where << ": same frame twice";
      }
    }
    const RowEditing& rows = setup.options.rows;
    RecordProperty(std::string(setup.name) + ": row moves", moves);
    RecordProperty(std::string(setup.name) + ": line erases", erases);
    const bool can_move = rows.region || rows.insert_delete;
    const bool can_erase = rows.erase_line && (setup.options.colours == ColourMode::kTerminal || setup.options.bce);
    EXPECT_TRUE(can_move ? moves > 50 : moves == 0) << setup.name << ": " << moves << " row moves";
    EXPECT_TRUE(can_erase ? erases > 50 : erases == 0) << setup.name << ": " << erases << " line erases";
  }
}

// The program changes text modes between frames, on a terminal that holds the
// largest: each frame is exact in its mode, and a smaller mode's frame leaves
// nothing of the larger one's below or beside it.
TEST(Renderer, RandomFramesInEveryTextMode) {
  constexpr std::array<ScreenSize, 4> kModes = {ScreenSize{25, 80}, ScreenSize{43, 80}, ScreenSize{50, 80},
                                                ScreenSize{25, 40}};
  for (const TerminalSetup& setup : TerminalSetups()) {
    FrameMutator mutator(7);
    Renderer renderer(setup.options);
    TinyTerminal term(setup.kind, kMaxScreenRows, kMaxScreenCols);
    Frame frame;
    for (int step = 0; step < 300; ++step) {
      if (mutator.Pick(25) == 0) {
        frame = Frame{};
        frame.cells = VideoMemory(kModes[static_cast<std::size_t>(mutator.Pick(kModes.size()))]);
      }
      mutator.Mutate(frame);
      std::string out;
      renderer.Render(frame, out);
      const std::string where = std::string(setup.name) + ", step " + std::to_string(step) + ", mode " +
                                std::to_string(frame.cells.Cols()) + "x" + std::to_string(frame.cells.Rows());
      ASSERT_EQ(term.Feed(out), "") << where << ": " << Visible(out);
      ASSERT_EQ(Difference(term, frame, setup.options.colours), "") << where;
      ASSERT_TRUE(term.whole_screen_scrolls()) << where << ": the frame ends in a scroll region";
      for (int row = 1; row <= term.rows(); ++row) {
        for (int col = 1; col <= term.cols(); ++col) {
          if (row <= frame.cells.Rows() && col <= frame.cells.Cols()) continue;
          ASSERT_EQ(term.at(row, col).cp, U' ') << where << ": cell " << row << "," << col << " outside the mode";
        }
      }
    }
  }
}

// The checker's rows move as a terminal's do: in the scroll region only, at its
// bottom (LF, IND) or top (RI), from the cursor's row for IL and DL; the rows that
// come in erased in the pen's background where it has bce.
TEST(Renderer, TinyTerminalMovesRowsAsTerminalsDo) {
  const std::string fill = "\x1b[Ha\x1b[2Hb\x1b[3Hc\x1b[4Hd\x1b[5He\x1b[6Hf";
  struct Case {
    const char* name;
    std::string bytes;
    std::string rows;  // each row's first character
    int row;           // where the cursor ends, 0: unknown row or column
  };
  const Case cases[] = {
      {"LF at the region's bottom", "\x1b[2;5r\x1b[5H\n", "acde f", 5},
      {"IND at the region's bottom",
       "\x1b[2;5r\x1b[5H\x1b"
       "D",
       "acde f", 5},
      {"LF above the bottom moves down", "\x1b[2;5r\x1b[3H\n", "abcdef", 4},
      {"LF at the screen's bottom below the region", "\x1b[2;5r\x1b[6H\n", "abcdef", 6},
      {"LF at the screen's bottom, no region", "\x1b[6H\n", "bcdef ", 6},
      {"RI at the region's top", "\x1b[2;5r\x1b[2H\x1bM", "a bcdf", 2},
      {"RI above the region's top moves up", "\x1b[3;5r\x1b[2H\x1bM", "abcdef", 1},
      {"two LFs", "\x1b[1;4r\x1b[4H\n\n", "cd  ef", 4},
      {"DL 2", "\x1b[3H\x1b[2M", "abef  ", 0},
      {"IL", "\x1b[3H\x1b[L", "ab cde", 0},
      {"IL in a region", "\x1b[2;4r\x1b[3H\x1b[L", "ab cef", 0},
      {"DL more than the region holds", "\x1b[2;4r\x1b[3H\x1b[9M", "ab  ef", 0},
      {"EL", "\x1b[3H\x1b[K", "ab def", 3},
      {"the region reset", "\x1b[2;4r\x1b[r\x1b[6H\n", "bcdef ", 6},
  };
  for (const auto& c : cases) {
    TinyTerminal term(TinyKind{}, 6, 4);
    ASSERT_EQ(term.Feed(fill), "");
    ASSERT_EQ(term.Feed(c.bytes), "") << c.name;
    std::string rows;
    for (int row = 1; row <= 6; ++row) rows += static_cast<char>(term.at(row, 1).cp);
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(term.col() >= 1 ? term.row() : 0, c.row) << c.name;
  }
  for (const bool bce : {true, false}) {
    TinyTerminal term(TinyKind{bce}, 6, 4);
    ASSERT_EQ(term.Feed(fill + "\x1b[44m\x1b[6H\n\x1b[2H\x1b[K"), "");
    const TinyTerminal::Pen erased = bce ? TinyTerminal::Pen{-1, 1} : TinyTerminal::Pen{};
    EXPECT_EQ(term.at(6, 1).pen, erased) << "scrolled in, bce " << bce;
    EXPECT_EQ(term.at(2, 1).pen, erased) << "erased, bce " << bce;
  }
}

// ---------------------------------------------------------------------------------
// Rows that moved, blank ends of rows, and the pen from frame to frame.

// Rows `first` to `last` hold numbered log lines, line `from` at the top.
void LogLines(Frame& f, int first, int last, int from) {
  for (int row = first; row <= last; ++row) {
    Put(f, row, 1, std::string(80, ' '));
    Put(f, row, 1, "log line " + std::to_string(from + row - first));
  }
}

struct RowCase {
  const char* name;
  RowEditing rows;
  std::function<void(Frame&)> before;
  std::function<void(Frame&)> change;
  std::string bytes;
};

// clang-format off
const RowCase kRowCases[] = {
    {"the console's scroll: rows 1 to 24 up, in a region", XtermRows(),
     [](Frame& f) { LogLines(f, 1, 24, 1); Put(f, 25, 1, "status"); },
     [](Frame& f) { LogLines(f, 1, 24, 2); }, "\x1b[1;24r\x1b[24H\nlog line 25\x1b[r"},
    {"the same with ESC D", XtermRows("\x1b" "D"),
     [](Frame& f) { LogLines(f, 1, 24, 1); Put(f, 25, 1, "status"); },
     [](Frame& f) { LogLines(f, 1, 24, 2); }, "\x1b[1;24r\x1b[24H\x1b" "Dlog line 25\x1b[r"},
    {"the same by deleting and inserting a line", LineRows(),
     [](Frame& f) { LogLines(f, 1, 24, 1); Put(f, 25, 1, "status"); },
     [](Frame& f) { LogLines(f, 1, 24, 2); }, "\x1b[H\x1b[M\x1b[24H\x1b[L\x1b[24Hlog line 25"},
    {"a window of rows 5 to 20 two lines up", XtermRows(),
     [](Frame& f) { LogLines(f, 5, 20, 1); }, [](Frame& f) { LogLines(f, 5, 20, 3); },
     "\x1b[5;20r\x1b[20H\n\n\x1b[19Hlog line 17\x1b[20Hlog line 18\x1b[r"},
    {"two lines up, a line at a time", LineRows(false),
     [](Frame& f) { LogLines(f, 5, 20, 1); }, [](Frame& f) { LogLines(f, 5, 20, 3); },
     "\x1b[5H\x1b[M\x1b[M\x1b[19H\x1b[L\x1b[L\x1b[19Hlog line 17\x1b[20Hlog line 18"},
    {"rows 3 to 10 down by one: reverse index", XtermRows(),
     [](Frame& f) { LogLines(f, 3, 10, 10); }, [](Frame& f) { LogLines(f, 3, 10, 9); },
     "\x1b[3;10r\x1b[3H\x1bMlog line 9\x1b[r"},
    {"rows down by deleting below and inserting above", LineRows(),
     [](Frame& f) { LogLines(f, 3, 10, 10); }, [](Frame& f) { LogLines(f, 3, 10, 9); },
     "\x1b[10H\x1b[M\x1b[3H\x1b[L\x1b[3Hlog line 9"},
    {"scrolled in the pen the erase paints normal", XtermRows(),
     [](Frame& f) { LogLines(f, 1, 24, 1); Put(f, 25, 1, "x", kReverse); },
     [](Frame& f) { LogLines(f, 1, 24, 2); }, "\x1b[m\x1b[1;24r\x1b[24H\nlog line 25\x1b[r"},
    {"without row editing every row is drawn", RowEditing{},
     [](Frame& f) { LogLines(f, 1, 3, 1); }, [](Frame& f) { LogLines(f, 1, 3, 2); },
     "\x1b[;10H2\x1b[2;10H3\x1b[3;10H4"},
    {"one short row moved: not worth a scroll", XtermRows(),
     [](Frame& f) { Put(f, 3, 1, "ab"); }, [](Frame& f) { Put(f, 3, 1, "  "); Put(f, 4, 1, "ab"); },
     "\r  \x1b[4Hab"},
    {"a row's blank end: erased", XtermRows(),
     [](Frame& f) { Put(f, 3, 1, "hello world"); }, [](Frame& f) { Put(f, 3, 7, "     "); }, "\x1b[5D\x1b[K"},
    {"three blanks at a row's end: written", XtermRows(),
     [](Frame& f) { Put(f, 3, 1, "hello"); }, [](Frame& f) { Put(f, 3, 3, "   "); }, "\b\b\b   "},
    {"a blank end in reverse: written", XtermRows(),
     [](Frame& f) { Put(f, 3, 1, "hello", kReverse); Put(f, 3, 6, std::string(75, ' '), kReverse); },
     [](Frame& f) { Put(f, 3, 1, "     ", kReverse); }, "\x1b[3H     "},
    {"an erase in the pen of the normal pair", XtermRows(),
     [](Frame& f) { Put(f, 3, 1, "xxxxxxxx"); }, [](Frame& f) { Put(f, 3, 1, "y       "); Put(f, 3, 1, "y", kReverse); },
     "\r\x1b[7my\x1b[m\x1b[K"},
    {"no erase where the entry has none", RowEditing{},
     [](Frame& f) { Put(f, 3, 1, "hello world"); }, [](Frame& f) { Put(f, 3, 7, "     "); }, "\x1b[5D     "},
};
// clang-format on

TEST(Renderer, MovedRowsAndBlankEnds) {
  for (const auto& c : kRowCases) {
    const RendererOptions options = Options(ColourMode::kTerminal, true, GlyphEncoder(), c.rows);
    const std::string bytes = ChangeBytes(options, c.before, c.change);
    EXPECT_EQ(Visible(bytes), Visible(c.bytes)) << c.name;
    // And the terminal shows it.
    Frame frame;
    c.before(frame);
    Renderer renderer(options);
    TinyTerminal term;
    std::string out;
    renderer.Render(frame, out);
    c.change(frame);
    renderer.Render(frame, out);
    ASSERT_EQ(term.Feed(out), "") << c.name;
    EXPECT_EQ(Difference(term, frame), "") << c.name;
  }
}

// An erase paints the terminal's default colours, or the pen's background with bce;
// where every pair is explicit and there is no bce, blanks are written.
TEST(Renderer, BlankEndsInThePcsColours) {
  for (const bool bce : {true, false}) {
    const auto bytes = ChangeBytes(
        Options(ColourMode::kPc, bce, GlyphEncoder(), XtermRows()), [](Frame& f) { Put(f, 3, 1, "hello world"); },
        [](Frame& f) { Put(f, 3, 7, "     "); });
    // Without bce every cell was written at first, so the cursor's column is unknown.
    EXPECT_EQ(Visible(bytes), Visible(bce ? "\x1b[5D\x1b[K" : "\x1b[3;7H     ")) << "bce " << bce;
  }
}

// The pen stays from one frame to the next, until it is reset for someone else.
TEST(Renderer, PenKeptBetweenFrames) {
  constexpr std::uint8_t kEditor = Attribute(15, 1);
  Renderer renderer;
  Frame frame;
  std::string out;
  renderer.Render(frame, out);
  const auto type = [&](int col, char c) {
    Put(frame, 12, col, std::string(1, c), kEditor);
    out.clear();
    renderer.Render(frame, out);
    return Visible(out);
  };
  EXPECT_EQ(type(1, 'a'), Visible("\x1b[12H\x1b[97;44ma"));
  EXPECT_EQ(type(2, 'b'), "b");
  EXPECT_EQ(type(3, 'c'), "c");
  out.clear();
  renderer.ResetPen(out);
  EXPECT_EQ(Visible(out), Visible("\x1b[m"));
  out.clear();
  renderer.ResetPen(out);
  EXPECT_EQ(out, "") << "already the default pen";
  EXPECT_EQ(type(4, 'd'), Visible("\x1b[97;44md")) << "the pen set again after a reset";
  renderer.Invalidate();
  out.clear();
  renderer.ResetPen(out);
  EXPECT_EQ(Visible(out), Visible("\x1b[m")) << "a terminal whose contents are unknown";
}

// The renderer's bytes per frame for an application's workloads, each 80x25 on
// xterm's row editing: A a log's 25-line window up a line per frame, B every cell
// new in colours of its own, C ten cells anywhere, D a typed key echoed in white on
// blue. Recorded; A must stay within 1.1 times the least a region scroll and the new
// line cost, and D within 3 bytes a key.
TEST(Renderer, WorkloadBytes) {
  const RendererOptions options = Options(ColourMode::kTerminal, true, GlyphEncoder(), XtermRows());
  constexpr int kFrames = 200;
  const auto log_window = [](Frame& f, int first) {
    for (int row = 1; row <= kScreenRows; ++row) {
      const int n = first + row - 1;
      const std::string line = std::to_string(100000 + n) + " entry " +
                               std::string(static_cast<std::size_t>(5 + n * 7 % 60), static_cast<char>('a' + n % 26));
      Put(f, row, 1, std::string(80, ' '));
      Put(f, row, 1, line);
    }
  };
  // On a terminal of 25 rows that the renderer knows of, the whole screen scrolls
  // with no region; on a taller one, or one of rows not known, a region is needed.
  struct Terminal {
    const char* name;
    int rows;               // the tiny terminal's
    int told_rows;          // what the renderer is told; 0 nothing
    std::string_view move;  // the least that scrolls the 25 rows up a line
  };
  for (const Terminal& t :
       {Terminal{"25 rows", 25, 25, "\x1b[25H\n"}, Terminal{"30 rows", 30, 30, "\x1b[1;25r\x1b[25H\n\x1b[r"},
        Terminal{"rows not known", 25, 0, "\x1b[1;25r\x1b[25H\n\x1b[r"}}) {
    Renderer renderer(options);
    renderer.SetTerminalRows(t.told_rows);
    TinyTerminal term(TinyKind{}, t.rows, 80);
    Frame frame;
    std::string out;
    log_window(frame, 0);
    renderer.Render(frame, out);
    ASSERT_EQ(term.Feed(out), "");
    std::size_t bytes = 0;
    std::size_t floor = 0;
    for (int n = 1; n <= kFrames; ++n) {
      log_window(frame, n);
      out.clear();
      renderer.Render(frame, out);
      ASSERT_EQ(term.Feed(out), "") << "A, " << t.name << ", frame " << n;
      ASSERT_EQ(Difference(term, frame), "") << "A, " << t.name << ", frame " << n;
      bytes += out.size();
      const std::string last = frame.cells.RowText(kScreenRows);
      floor += t.move.size() + last.find_last_not_of(' ') + 1;
    }
    RecordProperty(std::string("a_scroll_bytes_per_frame_") + (t.told_rows == 25 ? "whole" : "region"),
                   static_cast<int>(bytes / kFrames));
    EXPECT_LE(bytes * 10, floor * 11) << "A, " << t.name << ": " << bytes << " bytes, " << floor << " at least";
  }
  std::mt19937 rng(1);
  const auto random_cell = [&rng] {
    const unsigned r = rng();
    return Cell{static_cast<std::uint8_t>('!' + r % 94), static_cast<std::uint8_t>((r >> 8) & 0x7F)};
  };
  for (const bool sparse : {false, true}) {
    Renderer renderer(options);
    TinyTerminal term;
    Frame frame;
    std::string out;
    renderer.Render(frame, out);
    ASSERT_EQ(term.Feed(out), "");
    std::size_t bytes = 0;
    for (int n = 1; n <= kFrames; ++n) {
      if (sparse) {
        for (int i = 0; i < 10; ++i) {
          const unsigned r = rng();
          frame.cells.at(static_cast<int>(r % kScreenRows) + 1, static_cast<int>((r >> 8) % kScreenCols) + 1) =
              random_cell();
        }
      } else {
        for (int row = 1; row <= kScreenRows; ++row)
          for (int col = 1; col <= kScreenCols; ++col) frame.cells.at(row, col) = random_cell();
      }
      out.clear();
      renderer.Render(frame, out);
      ASSERT_EQ(term.Feed(out), "") << (sparse ? "C" : "B") << ", frame " << n;
      ASSERT_EQ(Difference(term, frame), "") << (sparse ? "C" : "B") << ", frame " << n;
      bytes += out.size();
    }
    RecordProperty(sparse ? "c_sparse_bytes_per_frame" : "b_full_change_bytes_per_frame",
                   static_cast<int>(bytes / kFrames));
  }
  {
    constexpr std::uint8_t kEditor = Attribute(15, 1);
    Renderer renderer(options);
    TinyTerminal term;
    Frame frame;
    for (int col = 1; col <= kScreenCols; ++col) frame.cells.at(12, col) = Cell{' ', kEditor};
    std::string out;
    renderer.Render(frame, out);
    ASSERT_EQ(term.Feed(out), "");
    std::size_t bytes = 0;
    int col = 1;
    for (int n = 1; n <= kFrames; ++n) {
      if (col > kScreenCols) {
        for (int c = 1; c <= kScreenCols; ++c) frame.cells.at(12, c) = Cell{' ', kEditor};
        col = 1;
      }
      frame.cells.at(12, col) = Cell{static_cast<std::uint8_t>('a' + col % 26), kEditor};
      ++col;
      out.clear();
      renderer.Render(frame, out);
      ASSERT_EQ(term.Feed(out), "") << "D, key " << n;
      ASSERT_EQ(Difference(term, frame), "") << "D, key " << n;
      bytes += out.size();
    }
    RecordProperty("d_typing_bytes_per_key_x100", static_cast<int>(bytes * 100 / kFrames));
    EXPECT_LE(bytes, 3u * kFrames) << "D: " << bytes << " bytes for " << kFrames << " keys";
  }
}

// ---------------------------------------------------------------------------------
// Frames composed from the rows the console wrote.

std::vector<int> RowsTold(const ChangedRows& rows) {
  std::vector<int> told;
  for (int row = 1; row <= kMaxScreenRows; ++row)
    if (rows[static_cast<std::size_t>(row)]) told.push_back(row);
  return told;
}

TEST(Renderer, ComposerTellsTheRowsWrittenAndThePointersRows) {
  Console console;
  FrameComposer composer;
  ChangedRows rows{};
  bool whole = false;
  CursorOverlay overlay;
  overlay.visible = true;
  overlay.row = 3;
  composer.Compose(console.Memory(), overlay, rows, whole);
  EXPECT_TRUE(whole);
  EXPECT_EQ(RowsTold(rows).size(), 25u);
  const auto compose = [&] {
    const Frame& frame = composer.Compose(console.Memory(), overlay, rows, whole);
    EXPECT_FALSE(whole);
    EXPECT_TRUE(frame.cells == ComposeFrame(console.Memory(), overlay).cells);
    return RowsTold(rows);
  };
  EXPECT_EQ(compose(), std::vector<int>{3}) << "nothing written: the pointer's row only";
  overlay.visible = false;
  EXPECT_EQ(compose(), std::vector<int>{3}) << "the pointer hidden";
  EXPECT_EQ(compose(), std::vector<int>{}) << "nothing at all";
  console.Locate(5, 10);
  console.Write("x");
  EXPECT_EQ(compose(), std::vector<int>{5});
  overlay.visible = true;
  overlay.row = 7;
  console.Locate(9, 80);
  console.Write("ab");  // a line break first, as the text does not fit
  EXPECT_EQ(compose(), (std::vector<int>{7, 10}));
  overlay.row = 12;
  overlay.hardware = true;
  EXPECT_EQ(compose(), std::vector<int>{7}) << "the pointer the terminal's cursor";
  console.Locate(24, 1);
  console.WriteLine("");
  EXPECT_EQ(compose().size(), 24u) << "the console's scroll: rows 1 to 24";
  console.SetMode(ScreenSize{43, 80});
  composer.Compose(console.Memory(), overlay, rows, whole);
  EXPECT_TRUE(whole) << "a new text mode";
  EXPECT_EQ(RowsTold(rows).size(), 43u);
}

// Random console writes and pointer moves: frames composed row by row and rendered
// with the rows told reach the terminal as whole frames would.
TEST(Renderer, FramesComposedFromWrittenRowsReachTheTerminal) {
  const std::vector<TerminalSetup> setups = TerminalSetups();
  for (const std::size_t which : {std::size_t{0}, std::size_t{3}, std::size_t{8}, std::size_t{10}}) {
    const TerminalSetup& setup = setups[which];
    std::mt19937 rng(11);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Console console;
    FrameComposer composer;
    Renderer renderer(setup.options);
    TinyTerminal term(setup.kind, kMaxScreenRows, kMaxScreenCols);
    CursorOverlay overlay;
    for (int step = 0; step < 600; ++step) {
      const int rows = console.Size().rows;
      switch (pick(12)) {
        case 0: console.SetColours(pick(32), pick(8)); break;
        case 1:
          console.WriteLine(std::string(static_cast<std::size_t>(pick(90)), static_cast<char>('a' + pick(26))));
          break;
        case 2:
          if (pick(10) == 0) console.ClearScreen();
          break;
        case 3:
          if (pick(20) == 0) {
            console.SetMode(pick(2) == 0 ? ScreenSize{25, 80} : ScreenSize{43, 80});
            overlay.row = std::min(overlay.row, console.Size().rows);
          }
          break;
        case 4:
        case 5:
          // A software pointer may be off the screen (it is then not drawn); the
          // driver keeps the terminal's cursor on it.
          overlay.visible = pick(4) != 0;
          overlay.hardware = pick(5) == 0;
          overlay.row = overlay.hardware ? pick(rows) + 1 : pick(rows + 2);
          overlay.col = overlay.hardware ? pick(80) + 1 : pick(82);
          break;
        default: {
          console.Locate(pick(rows) + 1, pick(80) + 1);
          std::string text(static_cast<std::size_t>(pick(12) + 1), static_cast<char>('A' + pick(26)));
          if (pick(4) == 0) text += '\r';
          console.Write(text);
        }
      }
      if (pick(60) == 0) renderer.Invalidate();
      ChangedRows told{};
      bool whole = false;
      const Frame& frame = composer.Compose(console.Memory(), overlay, told, whole);
      std::string out;
      renderer.Render(frame, out, whole ? nullptr : &told);
      const std::string where = std::string(setup.name) + ", step " + std::to_string(step);
      ASSERT_EQ(term.Feed(out), "") << where << ": " << Visible(out);
      ASSERT_EQ(Difference(term, ComposeFrame(console.Memory(), overlay), setup.options.colours), "") << where;
    }
  }
}

// ---------------------------------------------------------------------------------
// What a menu-like screen costs.

Frame MenuFrame(int highlighted) {
  Frame frame;
  const std::string horizontal(78, '\xCD');
  Put(frame, 1, 1, "\xC9" + horizontal + "\xBB");
  // clang-format off
  Put(frame, 2, 1, "\xBA" "03-24-1989   Pavok Demo Program - with Pavok Version 1.0 Routines     12:00:00" "\xBA");
  // clang-format on
  Put(frame, 3, 1, "\xCC" + horizontal + "\xB9");
  for (int row = 4; row <= 20; ++row) Put(frame, row, 1, "\xBA" + std::string(78, ' ') + "\xBA");
  Put(frame, 21, 1, "\xCC" + horizontal + "\xB9");
  Put(frame, 22, 1, "\xBA           Use the Mouse (either button), or the Tab and Enter Key            \xBA");
  Put(frame, 23, 1, "\xBA             to select an item on the menu.  Press <Esc> to exit.             \xBA");
  Put(frame, 24, 1, "\xC8" + horizontal + "\xBC");
  for (int n = 1; n <= 9; ++n) {
    const int top = 5 + 5 * ((n - 1) / 3);
    const int left = 4 + 25 * ((n - 1) % 3);
    const std::uint8_t attr = n == highlighted ? kReverse : kNormalAttribute;
    Put(frame, top, left, "\xDA" + std::string(22, '\xC4') + "\xBF", attr);
    for (int r = 1; r <= 3; ++r) Put(frame, top + r, left, "\xB3    Item text here    \xB3", attr);
    Put(frame, top + 4, left, "\xC0" + std::string(22, '\xC4') + "\xD9", attr);
  }
  return frame;
}

std::size_t DecimalSize(int n) { return std::to_string(n).size(); }

// How characters cost in an encoding: their bytes, and where box characters need
// the line-drawing set, the bytes of the shifts into it and out.
struct Encoding {
  std::function<std::size_t(std::uint8_t)> size;
  std::size_t shift_in = 0;  // 0: no shifts
  std::size_t shift_out = 0;
};

const Encoding kUtf8Costs{[](std::uint8_t code) {
  std::string utf8;
  AppendUtf8(utf8, Cp437ToUnicode(code));
  return utf8.size();
}};

// What sending the cells of `next` that differ from `shown` must cost at least: their
// characters, an absolute move to the first of them on each row, the cheaper of a
// forward move and the characters between them, a colour change whenever the
// colours change (ESC [ 7 m into reverse video, ESC [ m back), back to normal at the
// end, and a shift whenever a sent character is in another set than the last (a
// blank is text).
std::size_t NeededBytes(const Frame& shown, const Frame& next, const Encoding& encoding = kUtf8Costs) {
  std::size_t bytes = 0;
  std::uint8_t pen = kNormalAttribute;
  bool drawing = false;
  for (int row = 1; row <= kScreenRows; ++row) {
    int last = 0;  // last column sent on this row
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = next.cells.at(row, col);
      if (cell == shown.cells.at(row, col)) continue;
      if (last == 0) {
        bytes += 3 + DecimalSize(row) + (col > 1 ? 1 + DecimalSize(col) : 0);
      } else if (col > last + 1) {
        std::size_t gap = 0;
        for (int c = last + 1; c < col; ++c) gap += encoding.size(next.cells.at(row, c).ch);
        bytes += std::min(gap, 3 + DecimalSize(col - last - 1));
      }
      if (cell.attr != pen) bytes += cell.attr == kReverse ? 4 : 3;
      pen = cell.attr;
      if (encoding.shift_in > 0 && testing::IsBoxCharacter(cell.ch) != drawing) {
        drawing = !drawing;
        bytes += drawing ? encoding.shift_in : encoding.shift_out;
      }
      bytes += encoding.size(cell.ch);
      last = col;
    }
  }
  if (pen != kNormalAttribute) bytes += 3;
  if (drawing) bytes += encoding.shift_out;
  return bytes;
}

TEST(Renderer, MenuFrameCostsLittleMoreThanNeeded) {
  const Frame menu = MenuFrame(5);
  Renderer renderer;
  std::string out;
  renderer.Render(menu, out);
  const std::size_t needed = std::string_view("\x1b[?25l\x1b[m\x1b[H\x1b[2J").size() + NeededBytes(Frame{}, menu);
  RecordProperty("full_menu_bytes", static_cast<int>(out.size()));
  RecordProperty("full_menu_needed_bytes", static_cast<int>(needed));
  EXPECT_LE(out.size() * 100, needed * 110) << "full menu: " << out.size() << " bytes, " << needed << " needed";

  // Tab: box 5 plain again, box 6 highlighted.
  const Frame next = MenuFrame(6);
  out.clear();
  renderer.Render(next, out);
  const std::size_t tab_needed = NeededBytes(menu, next);
  RecordProperty("tab_bytes", static_cast<int>(out.size()));
  RecordProperty("tab_needed_bytes", static_cast<int>(tab_needed));
  EXPECT_LE(out.size() * 100, tab_needed * 110) << "Tab: " << out.size() << " bytes, " << tab_needed << " needed";
}

// In an 8-bit set each character is one byte, and the shifts in and out of the
// line-drawing set are what the cost model must weigh.
TEST(Renderer, MenuInLineDrawingCostsLittleMoreThanNeeded) {
  struct Case {
    const char* name;
    LineDrawingSet lines;
  };
  const Case cases[] = {{"ESC ( 0 and ESC ( B", kXtermLines}, {"SO and SI", kScreenLines}};
  for (const auto& c : cases) {
    const GlyphEncoder glyphs = GlyphEncoder::ForCodeset(kAscii, c.lines);
    const Encoding costs{[](std::uint8_t) { return std::size_t{1}; }, c.lines.enter.size(), c.lines.leave.size()};
    const Frame menu = MenuFrame(5);
    Renderer renderer(Options(ColourMode::kTerminal, false, glyphs));
    std::string out;
    renderer.Render(menu, out);
    const std::size_t needed = std::string_view("\x1b[?25l\x1b[m\x1b[H\x1b[2J").size() + c.lines.enable.size() +
                               c.lines.leave.size() + NeededBytes(Frame{}, menu, costs);
    EXPECT_LE(out.size() * 100, needed * 110)
        << c.name << ", full menu: " << out.size() << " bytes, " << needed << " needed";
    out.clear();
    renderer.Render(MenuFrame(6), out);
    const std::size_t tab_needed = NeededBytes(menu, MenuFrame(6), costs);
    EXPECT_LE(out.size() * 100, tab_needed * 110)
        << c.name << ", Tab: " << out.size() << " bytes, " << tab_needed << " needed";
  }
}

TEST(Renderer, ClockTickOnTheMenu) {
  for (const TerminalSetup& setup : TerminalSetups()) {
    Frame menu = MenuFrame(0);
    Renderer renderer(setup.options);
    std::string out;
    renderer.Render(menu, out);
    menu.cells.at(2, 79).ch = '1';
    out.clear();
    renderer.Render(menu, out);
    EXPECT_EQ(Visible(out), Visible("\x1b[2;79H1")) << setup.name;
    menu.cells.at(2, 79).ch = '2';
    out.clear();
    renderer.Render(menu, out);
    EXPECT_EQ(Visible(out), Visible("\b2")) << setup.name;
  }
}

}  // namespace
}  // namespace pavok
