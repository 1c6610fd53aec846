// SPDX-License-Identifier: MIT
// The screen reader's own tests: a wrong reading here would pass or fail a terminal
// for the wrong reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "compat/cell_geometry.h"
#include "compat/dec_modes.h"
#include "compat/demo_layout.h"
#include "compat/replayed_screen.h"
#include "compat/screen_checks.h"
#include "compat/screenshot.h"
#include "compat/strace_log.h"
#include "compat/theme_colours.h"

namespace pavok::compat {
namespace {

std::string At(int row, int col) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H"; }

TEST(StraceLog, TakesWritesToTheTerminalAndReadsFromIt) {
  StraceLog log("unused");
  log.TakeLine(R"(100 write(1, "\x1b\x5b\x48\x41", 4) = 4)");
  log.TakeLine(" | 00000  1b 5b 48 41                                       .[HA             |");
  log.TakeLine(R"(100 read(3, "\x7f\x45", 832) = 832)");
  log.TakeLine(" | 00000  7f 45                                             .E               |");
  log.TakeLine(R"(100 write(1, "\x42"..., 1 <unfinished ...>)");
  log.TakeLine(R"(101 read(0, "\x09", 256) = 1)");
  log.TakeLine(" | 00000  09                                                .                |");
  log.TakeLine(R"(100 <... write resumed>) = 1)");
  log.TakeLine(" | 00000  42                                                B                |");
  log.TakeLine("101 +++ exited with 3 +++");
  EXPECT_EQ(log.Output(), "\x1b[HAB");
  ASSERT_EQ(log.Inputs().size(), 1u);
  EXPECT_EQ(log.Inputs()[0], "\t");
  EXPECT_FALSE(log.ExitCode()) << "only the first process's end counts";
  log.TakeLine("100 +++ exited with 0 +++");
  EXPECT_EQ(log.ExitCode(), 0);
}

TEST(StraceLog, ReadsAFullDumpLine) {
  StraceLog log("unused");
  log.TakeLine(R"(7 write(2, "", 16) = 16)");
  log.TakeLine(" | 00000  30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66  0123456789abcdef |");
  EXPECT_EQ(log.Output(), "0123456789abcdef");
}

TEST(ReplayedScreen, TellsNormalInvertedAndOtherCells) {
  ReplayedScreen s(Encoding::Utf8);
  s.Feed("\x1b[0;37;40ma\x1b[30;47mb\x1b[0;7mc\x1b[0md\x1b[7;37;40me\x1b[31mf");
  EXPECT_EQ(s.At(1, 1).look(), Look::Normal);
  EXPECT_EQ(s.At(1, 2).look(), Look::Inverted);
  EXPECT_EQ(s.At(1, 3).look(), Look::Inverted);
  EXPECT_EQ(s.At(1, 4).look(), Look::Normal);
  EXPECT_EQ(s.At(1, 5).look(), Look::Inverted);
  EXPECT_EQ(s.At(1, 6).look(), Look::Other);
}

TEST(ReplayedScreen, JoinsACharacterSplitBetweenWrites) {
  ReplayedScreen s(Encoding::Utf8);
  s.Feed("\xe2\x95");
  s.Feed("\x94x");
  EXPECT_EQ(s.Text(1, 1, 2), "╔x");
}

TEST(ReplayedScreen, ReadsEightBitsAsLatin1WithC1Controls) {
  ReplayedScreen s(Encoding::EightBit);
  s.Feed("\xe9\x9b" "2;5Hx");  // é, then CSI as one byte
  EXPECT_EQ(s.At(1, 1).text, "é");
  EXPECT_EQ(s.At(2, 5).text, "x");
  s.Feed(At(3, 1) + "\xe2\x95\x94");  // UTF-8 ╔ on an 8-bit terminal
  EXPECT_EQ(s.At(3, 1).text, "â");
}

TEST(ReplayedScreen, DropsC1CodesWhereTheyAreNoControls) {
  ReplayedScreen s(Encoding::EightBitNoC1);
  s.Feed("\xe2\x95\x90\xe2\x95\x90");  // 0x90 would start a string on xterm
  EXPECT_EQ(s.Text(1, 1, 3), "ââ ");
}

TEST(ReplayedScreen, ReadsAsciiWithAReplacementForEachHighByte) {
  ReplayedScreen s(Encoding::Ascii);
  s.Feed("\xe2\x95\x94x");
  EXPECT_EQ(s.Text(1, 1, 4), "\uFFFD\uFFFD\uFFFDx");
}

TEST(DecModes, KeepTheLastStateOfEachMode) {
  auto modes = FinalDecModes("\x1b[?1000;1006h\x1b[?25l\x1b[1000l\x1b[?1000lx\x1b[?25h\x1b[?7");
  EXPECT_FALSE(modes.at(1000));
  EXPECT_TRUE(modes.at(1006));
  EXPECT_TRUE(modes.at(25));
  EXPECT_FALSE(modes.count(7)) << "a sequence cut off sets nothing";
}

TEST(ModesGivenBack, NamesAModeLeftOn) {
  ReplayedScreen s(Encoding::Utf8);
  s.Feed("\x1b[?1003h\x1b[?1003l\x1b[?25h");
  EXPECT_TRUE(ModesGivenBack(s, FinalDecModes("\x1b[?1003h\x1b[?1003l\x1b[?25h")).ok);
  Verdict v = ModesGivenBack(s, FinalDecModes("\x1b[?1006h\x1b[?25l"));
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.seen.find("mode 1006"), std::string::npos) << v.seen;
}

// The menu's frame, each cell drawn with `glyph_of`.
template <typename GlyphOf>
void DrawFrame(ReplayedScreen& s, GlyphOf glyph_of) {
  for (const FrameCell& f : MenuFrameCells()) s.Feed(At(f.row, f.col) + std::string(glyph_of(f)));
}

TEST(FrameGlyphs, ExactWantsTheCodePageGlyphs) {
  ReplayedScreen exact(Encoding::Utf8);
  DrawFrame(exact, [](const FrameCell& f) { return f.glyph; });
  EXPECT_TRUE(FrameGlyphs(exact, GlyphMatch::Exact).ok);

  // The single lines of a line-drawing set where the frame is double.
  ReplayedScreen single(Encoding::Utf8);
  single.Feed("\x1b(0");
  DrawFrame(single, [](const FrameCell& f) -> std::string_view {
    switch (f.shape) {
      case Shape::TopLeft: return "l";
      case Shape::TopRight: return "k";
      case Shape::BottomLeft: return "m";
      case Shape::BottomRight: return "j";
      case Shape::Horizontal: return "q";
      case Shape::Vertical: return "x";
      case Shape::TeeRight: return "t";
      case Shape::TeeLeft: return "u";
    }
    return "?";
  });
  EXPECT_FALSE(FrameGlyphs(single, GlyphMatch::Exact).ok);
  EXPECT_TRUE(FrameGlyphs(single, GlyphMatch::Shape).ok);

  ReplayedScreen ascii(Encoding::Utf8);
  DrawFrame(ascii, [](const FrameCell& f) { return f.shape == Shape::Horizontal ? "-" : "+"; });
  Verdict v = FrameGlyphs(ascii, GlyphMatch::Shape);
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.seen.find("(1,1) '+' for ╔"), std::string::npos) << v.seen;
}

// Box n drawn as the demo draws it: 24 by 5 cells in the given colours.
void DrawBox(ReplayedScreen& s, int n, const std::string& colours) {
  BoxPlace b = BoxAt(n);
  for (int r = b.top; r < b.top + kBoxHeight; ++r) s.Feed(colours + At(r, b.left) + std::string(kBoxWidth, ' '));
}

TEST(BoxHighlighted, OneBoxInReverseAndTheMouseCursorAllowed) {
  ReplayedScreen s(Encoding::Utf8);
  for (int n = 1; n <= 9; ++n) DrawBox(s, n, "\x1b[0;37;40m");
  EXPECT_TRUE(BoxHighlighted(s, 0).ok);
  DrawBox(s, 9, "\x1b[0;30;47m");
  EXPECT_TRUE(BoxHighlighted(s, 9).ok);
  EXPECT_FALSE(BoxHighlighted(s, 1).ok);
  s.Feed("\x1b[0;30;47m" + At(7, 10) + " ");  // the mouse cursor on box 1
  EXPECT_TRUE(BoxHighlighted(s, 9).ok);
  EXPECT_FALSE(PointerAt(s, 7, 10).ok) << "box 9 is inverted too";
  s.Feed(At(7, 11) + " ");
  Verdict v = BoxHighlighted(s, 9);
  EXPECT_FALSE(v.ok);
}

TEST(PointerAt, SaysWhereTheInvertedCellIs) {
  ReplayedScreen s(Encoding::Utf8);
  s.Feed("\x1b[0;37;40m\x1b[2J\x1b[7m" + At(13, 41) + " ");
  EXPECT_TRUE(PointerAt(s, 13, 41).ok);
  Verdict v = PointerAt(s, 12, 40);
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.seen.find("(13,41)"), std::string::npos) << v.seen;
}

TEST(CellGeometry, CentresCellsInsideTheBorder) {
  auto window = ParsePixelBox("10,20,724,479");  // 9 x 19 cells and a 2-pixel border
  ASSERT_TRUE(window);
  CellGeometry cells(*window);
  EXPECT_EQ(cells.CentreX(1), 10 + 2 + 4);
  EXPECT_EQ(cells.CentreY(25), 20 + 2 + 24 * 19 + 9);
  EXPECT_FALSE(ParsePixelBox("1,2,3"));
}

// A screenshot of 80x25 cells of 4x4 pixels, white but for a black block.
std::string WritePicture(int block_cells) {
  std::string path = testing::TempDir() + "/shot" + std::to_string(getpid()) + ".ppm";
  std::ofstream out(path, std::ios::binary);
  out << "P6\n# test\n320 100\n255\n";
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 320; ++x) {
      bool black = y < 4 && x < 4 * block_cells;
      for (int c = 0; c < 3; ++c) out.put(black ? '\0' : '\xff');
    }
  return path;
}

TEST(ThemeColours, BlankCellsShowTheThemeOrSayWhatTheyShow) {
  ReplayedScreen s(Encoding::Utf8);
  s.Feed("\x1b[2J");  // default colours everywhere
  CellGeometry cells(PixelBox{0, 0, 320, 100});
  Theme light{{0, 0, 0}, {255, 255, 255}};
  std::string error;
  auto clean = Screenshot::ReadPpm(WritePicture(0), &error);
  ASSERT_TRUE(clean) << error;
  EXPECT_TRUE(ThemeColours(s, *clean, cells, light).ok);
  auto blocks = Screenshot::ReadPpm(WritePicture(3), &error);
  ASSERT_TRUE(blocks) << error;
  Verdict v = ThemeColours(s, *blocks, cells, light);
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.seen.find("3 of 2000 normal blank cells show #000000"), std::string::npos) << v.seen;
  EXPECT_NE(v.seen.find("in blocks"), std::string::npos) << v.seen;
}

}  // namespace
}  // namespace pavok::compat
