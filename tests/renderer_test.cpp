#include "platform/terminal/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/console/cp437.h"

namespace pavok {
namespace {

constexpr std::uint8_t kReverse = Attribute(0, 7);

// Escape bytes made readable in failure messages.
std::string Visible(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    if (c == '\x1b') {
      out += "\\e";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\b') {
      out += "\\b";
    } else {
      out += c;
    }
  }
  return out;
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
     "\b\ba\x1b[Cb"},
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
    {"one reverse cell", [](Frame&) {}, [](Frame& f) { Put(f, 4, 4, "x", kReverse); },
     "\x1b[4;4H\x1b[30;47mx\x1b[37;40m"},
    {"a reverse box",
     [](Frame& f) { Put(f, 5, 10, "\xDA\xC4\xBF"); Put(f, 6, 10, "\xC0\xC4\xD9"); },
     [](Frame& f) { Put(f, 5, 10, "\xDA\xC4\xBF", kReverse); Put(f, 6, 10, "\xC0\xC4\xD9", kReverse); },
     "\x1b[5;10H\x1b[30;47m┌─┐\x1b[6;10H└─┘\x1b[37;40m"},
    {"bright, blinking and back",
     [](Frame&) {}, [](Frame& f) { Put(f, 2, 2, "!", 0x8E); Put(f, 2, 3, "?", 0x1F); },
     "\x1b[2;2H\x1b[93;5m!\x1b[97;44;25m?\x1b[37;40m"},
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

TEST(Renderer, SmallChanges) {
  for (const auto& c : kChanges) {
    Renderer renderer;
    Frame frame;
    c.before(frame);
    std::string out;
    renderer.Render(frame, out);
    c.change(frame);
    out.clear();
    renderer.Render(frame, out);
    EXPECT_EQ(Visible(out), Visible(c.bytes)) << c.name;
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

TEST(Renderer, FirstFrameAndInvalidateDrawEverything) {
  Frame frame;
  Put(frame, 1, 1, "a");
  Put(frame, 4, 1, "\xBA");
  Put(frame, 4, 80, "\xBA");
  Put(frame, 25, 80, "b");
  const std::string full = "\x1b[?25l\x1b[0;37;40m\x1b[H\x1b[2Ja\x1b[4H║\x1b[78C║\x1b[25;80Hb";
  Renderer renderer;
  std::string out;
  renderer.Render(frame, out);
  EXPECT_EQ(Visible(out), Visible(full)) << "first frame";
  out.clear();
  renderer.Render(frame, out);
  EXPECT_EQ(out, "") << "same frame again";
  renderer.Invalidate();
  out.clear();
  renderer.Render(frame, out);
  EXPECT_EQ(Visible(out), Visible(full)) << "after Invalidate";
}

TEST(Renderer, FullRedrawDrawsBlanksInOtherColours) {
  Frame frame;
  frame.cells.Fill(Cell{' ', kReverse});
  Put(frame, 25, 1, std::string(80, ' '));
  std::string out;
  Renderer renderer;
  renderer.Render(frame, out);
  // 24 rows of reverse blanks, the colour set once; row 25 is already blank.
  std::string expected = "\x1b[?25l\x1b[0;37;40m\x1b[H\x1b[2J\x1b[30;47m";
  for (int row = 1; row <= 24; ++row) {
    if (row > 1) expected += "\x1b[" + std::to_string(row) + "H";
    expected += std::string(80, ' ');
  }
  expected += "\x1b[37;40m";
  EXPECT_EQ(Visible(out), Visible(expected));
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
// A terminal that understands exactly what the renderer may send: CUP, CUF, CR, SGR
// (colours and blink), ED 2, cursor show/hide and shape, and UTF-8 text. Anything
// else, a move off the 80x25 frame or a character written while the terminal waits
// to wrap after column 80, is an error.

class TinyTerminal {
 public:
  struct Cell {
    char32_t cp = U'?';
    int attr = -1;  // PC attribute; -1 for the terminal's default colours
  };

  TinyTerminal() {
    for (auto& cell : cells_) cell = Cell{U'#', 0x5A};  // whatever was there before
  }

  // Empty when all went well, else what went wrong.
  std::string Feed(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        if (auto error = Sequence(bytes, i); !error.empty()) return error;
      } else if (b == '\r') {
        col_ = 1;
        pending_ = false;
        ++i;
      } else if (b == '\b') {
        // Terminals differ on a backspace while a wrap is pending.
        if (pending_) return "backspace after column 80";
        col_ = std::max(col_ - 1, 1);
        ++i;
      } else if (b < 0x20 || b == 0x7F) {
        return "control byte " + std::to_string(b);
      } else {
        if (auto error = Text(bytes, i); !error.empty()) return error;
      }
    }
    return "";
  }

  const Cell& at(int row, int col) const { return cells_[(row - 1) * 80 + (col - 1)]; }
  bool cursor_visible = true;
  int cursor_shape = 0;
  int row() const { return row_; }
  int col() const { return col_; }

 private:
  std::string Sequence(const std::string& s, std::size_t& i) {
    if (i + 1 >= s.size() || s[i + 1] != '[') return "ESC not followed by [";
    i += 2;
    bool question = false;
    if (i < s.size() && s[i] == '?') {
      question = true;
      ++i;
    }
    std::vector<int> params{-1};
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ';')) {
      if (s[i] == ';') {
        params.push_back(-1);
      } else {
        params.back() = std::max(params.back(), 0) * 10 + (s[i] - '0');
      }
      ++i;
    }
    std::string intermediate;
    while (i < s.size() && s[i] == ' ') intermediate += s[i++];
    if (i >= s.size()) return "sequence cut short";
    const char final = s[i++];
    const auto param = [&params](std::size_t n, int fallback) {
      return n < params.size() && params[n] > 0 ? params[n] : fallback;
    };
    if (question) {
      if (params.size() == 1 && params[0] == 25 && (final == 'h' || final == 'l')) {
        cursor_visible = final == 'h';
        return "";
      }
      return "unexpected private mode";
    }
    if (intermediate == " " && final == 'q') {
      cursor_shape = param(0, 0);
      return cursor_shape == 2 || cursor_shape == 4 ? "" : "unexpected cursor shape";
    }
    if (!intermediate.empty()) return "unexpected intermediate";
    switch (final) {
      case 'H':
        if (params.size() > 2) return "CUP with three parameters";
        row_ = param(0, 1);
        col_ = param(1, 1);
        pending_ = false;
        if (row_ > 25 || col_ > 80) return "CUP off the frame";
        return "";
      case 'C':
        if (params.size() > 1) return "CUF with two parameters";
        col_ += param(0, 1);
        pending_ = false;
        if (col_ > 80) return "CUF off the frame";
        return "";
      case 'D':
        if (params.size() > 1) return "CUB with two parameters";
        if (pending_) return "CUB after column 80";
        col_ -= param(0, 1);
        if (col_ < 1) return "CUB off the frame";
        return "";
      case 'J':
        if (params.size() != 1 || params[0] != 2) return "ED other than 2";
        for (auto& cell : cells_) cell = Cell{U' ', pen_.Attr()};
        return "";
      case 'm':
        return Sgr(params);
      default:
        return std::string("unexpected final byte ") + final;
    }
  }

  std::string Sgr(const std::vector<int>& params) {
    static constexpr std::array<int, 8> kPc = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int p : params) {
      if (p <= 0) {
        pen_ = Pen{};
      } else if (p >= 30 && p <= 37) {
        pen_.fg = kPc[p - 30];
      } else if (p >= 90 && p <= 97) {
        pen_.fg = 8 | kPc[p - 90];
      } else if (p >= 40 && p <= 47) {
        pen_.bg = kPc[p - 40];
      } else if (p == 5 || p == 25) {
        pen_.blink = p == 5;
      } else {
        return "unexpected SGR " + std::to_string(p);
      }
    }
    return "";
  }

  std::string Text(const std::string& s, std::size_t& i) {
    std::size_t end = i + 1;
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
    const std::string one = s.substr(i, end - i);
    i = end;
    const std::string cp437 = Cp437FromUtf8(one);
    if (cp437.size() != 1) return "text that is not one code page 437 character";
    if (pending_) return "character written while waiting to wrap after column 80";
    if (row_ < 1 || col_ < 1) return "text at an unknown position";
    cells_[(row_ - 1) * 80 + (col_ - 1)] = Cell{Cp437ToUnicode(static_cast<std::uint8_t>(cp437[0])), pen_.Attr()};
    if (col_ == 80) {
      pending_ = true;
    } else {
      ++col_;
    }
    return "";
  }

  // Colours -1 are the terminal's defaults, which no frame attribute matches.
  struct Pen {
    int fg = -1;
    int bg = -1;
    bool blink = false;
    int Attr() const { return fg < 0 || bg < 0 ? -1 : (blink ? 0x80 : 0) | bg << 4 | fg; }
  };

  std::array<Cell, 25 * 80> cells_{};
  int row_ = 13;  // wherever the terminal's cursor was
  int col_ = 40;
  bool pending_ = false;
  Pen pen_;
};

// Empty when the terminal shows the frame, else the first difference.
std::string Difference(const TinyTerminal& term, const Frame& frame) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const auto& shown = term.at(row, col);
      const Cell& want = frame.cells.at(row, col);
      if (shown.cp != Cp437ToUnicode(want.ch) || shown.attr != want.attr) {
        return "cell " + std::to_string(row) + "," + std::to_string(col) + ": U+" +
               std::to_string(static_cast<std::uint32_t>(shown.cp)) + " attr " + std::to_string(shown.attr) +
               ", expected code " + std::to_string(want.ch) + " attr " + std::to_string(want.attr);
      }
    }
  }
  if (term.cursor_visible != frame.text_cursor) return "cursor visibility";
  if (frame.text_cursor) {
    if (term.row() != frame.cursor_row || term.col() != frame.cursor_col) {
      return "cursor at " + std::to_string(term.row()) + "," + std::to_string(term.col()) + ", expected " +
             std::to_string(frame.cursor_row) + "," + std::to_string(frame.cursor_col);
    }
    if (term.cursor_shape != (frame.cursor_block ? 2 : 4)) return "cursor shape";
  }
  return "";
}

TEST(Renderer, TinyTerminalCatchesWrongOutput) {
  // The checker itself must notice bad output, or the property test proves nothing.
  struct Case {
    const char* name;
    std::string bytes;
    bool error;
  };
  const Case cases[] = {
      {"good", "\x1b[0;37;40m\x1b[H\x1b[2J\x1b[3;80Hx\x1b[4Hy", false},
      {"wrap relied on", "\x1b[0;37;40m\x1b[3;80Hxy", true},
      {"off the frame", "\x1b[26;1H", true},
      {"unknown sequence", "\x1b[K", true},
      {"line feed", "\n", true},
      {"backspace while a wrap is pending", "\x1b[3;80Hx\b", true},
      {"move left off the frame", "\x1b[3;2H\x1b[5D", true},
  };
  for (const auto& c : cases) {
    TinyTerminal term;
    EXPECT_EQ(!term.Feed(c.bytes).empty(), c.error) << c.name;
  }
  TinyTerminal term;
  ASSERT_EQ(term.Feed("\x1b[0m\x1b[?25l\x1b[2J"), "");
  Frame blank;
  EXPECT_NE(Difference(term, blank), "") << "cleared in default colours, not 7 on 0";
}

// A frame that changes by a random amount: single cells, runs, whole rows, colours,
// the mouse cursor's kind of inverted cell, the hardware cursor.
class FrameMutator {
 public:
  explicit FrameMutator(unsigned seed) : rng_(seed) {}

  void Mutate(Frame& frame) {
    const int kind = Pick(10);
    const int edits = kind < 3 ? 1 : kind < 6 ? Pick(6) + 1 : kind < 8 ? Pick(40) : 200;
    for (int e = 0; e < edits; ++e) {
      const int row = Pick(25) + 1;
      const int col = Pick(80) + 1;
      const int run = Pick(4) == 0 ? Pick(81 - col) + 1 : 1;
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
    if (Pick(4) == 0) {
      frame.text_cursor = Pick(2) == 0;
      frame.cursor_row = Pick(25) + 1;
      frame.cursor_col = Pick(3) == 0 ? 80 : Pick(80) + 1;
      frame.cursor_block = Pick(2) == 0;
    }
  }

  int Pick(std::size_t n) { return static_cast<int>(rng_() % n); }

 private:
  static constexpr std::array<std::uint8_t, 12> kChars = {' ', ' ', 'a', 'Z', '0', 0x00, 0xFF, 0xC9, 0xCD,
                                                          0xB3, 0x01, 0xDB};
  static constexpr std::array<std::uint8_t, 7> kAttrs = {0x07, 0x07, 0x70, 0x0F, 0x1E, 0x87, 0xCF};
  std::mt19937 rng_;
};

TEST(Renderer, RandomFramesReachTheTerminal) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    FrameMutator mutator(seed);
    Renderer renderer;
    TinyTerminal term;
    Frame frame;
    for (int step = 0; step < 400; ++step) {
      mutator.Mutate(frame);
      if (mutator.Pick(50) == 0) renderer.Invalidate();
      std::string out;
      renderer.Render(frame, out);
      const std::string error = term.Feed(out);
      ASSERT_EQ(error, "") << "seed " << seed << " step " << step << ": " << Visible(out);
      const std::string diff = Difference(term, frame);
      ASSERT_EQ(diff, "") << "seed " << seed << " step " << step;
      std::string again;
      renderer.Render(frame, again);
      ASSERT_EQ(Visible(again), "") << "seed " << seed << " step " << step << ": same frame twice";
    }
  }
}

// ---------------------------------------------------------------------------------
// What a menu-like screen costs.

Frame MenuFrame(int highlighted) {
  Frame frame;
  const std::string horizontal(78, '\xCD');
  Put(frame, 1, 1, "\xC9" + horizontal + "\xBB");
  Put(frame, 2, 1, "\xBA" "03-24-1989   Pavok Demo Program - with Pavok Version 1.0 Routines     12:00:00" "\xBA");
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

std::size_t Utf8Size(const Cell& cell) {
  std::string utf8;
  AppendUtf8(utf8, Cp437ToUnicode(cell.ch));
  return utf8.size();
}

std::size_t DecimalSize(int n) { return std::to_string(n).size(); }

// What sending the cells of `next` that differ from `shown` must cost at least: their
// characters as UTF-8, an absolute move to the first of them on each row, the
// cheaper of a forward move and the characters between them, and a colour change
// (8 bytes, as ESC [ 3 0 ; 4 7 m) whenever the colours change, back to normal at
// the end.
std::size_t NeededBytes(const Frame& shown, const Frame& next) {
  std::size_t bytes = 0;
  std::uint8_t pen = kNormalAttribute;
  for (int row = 1; row <= kScreenRows; ++row) {
    int last = 0;  // last column sent on this row
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = next.cells.at(row, col);
      if (cell == shown.cells.at(row, col)) continue;
      if (last == 0) {
        bytes += 3 + DecimalSize(row) + (col > 1 ? 1 + DecimalSize(col) : 0);
      } else if (col > last + 1) {
        std::size_t gap = 0;
        for (int c = last + 1; c < col; ++c) gap += Utf8Size(next.cells.at(row, c));
        bytes += std::min(gap, 3 + DecimalSize(col - last - 1));
      }
      if (cell.attr != pen) bytes += 8;
      pen = cell.attr;
      bytes += Utf8Size(cell);
      last = col;
    }
  }
  if (pen != kNormalAttribute) bytes += 8;
  return bytes;
}

TEST(Renderer, MenuFrameCostsLittleMoreThanNeeded) {
  const Frame menu = MenuFrame(5);
  Renderer renderer;
  std::string out;
  renderer.Render(menu, out);
  const std::size_t needed = std::string_view("\x1b[?25l\x1b[0;37;40m\x1b[H\x1b[2J").size() + NeededBytes(Frame{}, menu);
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

TEST(Renderer, ClockTickOnTheMenu) {
  Frame menu = MenuFrame(0);
  Renderer renderer;
  std::string out;
  renderer.Render(menu, out);
  menu.cells.at(2, 79).ch = '1';
  out.clear();
  renderer.Render(menu, out);
  EXPECT_EQ(Visible(out), Visible("\x1b[2;79H1"));
  menu.cells.at(2, 79).ch = '2';
  out.clear();
  renderer.Render(menu, out);
  EXPECT_EQ(Visible(out), Visible("\b2"));
}

}  // namespace
}  // namespace pavok
