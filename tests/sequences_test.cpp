// SPDX-License-Identifier: MIT
// The sequences as bytes, written out literally here as an independent check of
// the named modes and the builders.
#include "platform/terminal/sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace pavok::seq {
namespace {

// A parameter of 1 is the terminal's default, so it is left out: both for the home position, the
// column alone for column 1. With only the row at 1 the semicolon stays, since without it 80 would
// be read as the row.
TEST(Sequences, CursorMovesLeaveOutTheOnes) {
  struct Case {
    int row, col;
    const char* bytes;
  };
  const Case cases[] = {
      {1, 1, "\x1b[H"},
      {25, 1, "\x1b[25H"},
      {1, 80, "\x1b[;80H"},
      {12, 37, "\x1b[12;37H"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendCursorMove(out, c.row, c.col);
    EXPECT_EQ(out, c.bytes) << c.row << "," << c.col;
    // The cost is computed apart from the bytes, so it is held to the length really appended: row
    // 12, column 37 gives ESC [ 1 2 ; 3 7 H, which is 8.
    EXPECT_EQ(CursorMoveCost(c.row, c.col), static_cast<int>(out.size())) << c.row << "," << c.col;
  }
}

TEST(Sequences, ModesShapesAndRenditions) {
  struct Case {
    const char* name;
    // Owns its bytes, as each builder's string is a local that is gone once the table row is made.
    std::string got;
    const char* want;
  };
  // Runs one builder on an empty string, so a row shows that builder's bytes alone. The parameter
  // is generic because every lambda in the table has a type of its own.
  const auto build = [](auto append) {
    std::string out;
    append(out);
    return out;
  };
  // clang-format off
  const Case cases[] = {
      {"autowrap off", build([](auto& o) { AppendMode(o, Mode::kAutowrap, false); }), "\x1b[?7l"},
      {"cursor shown", build([](auto& o) { AppendMode(o, Mode::kCursorVisible, true); }), "\x1b[?25h"},
      {"any motion", build([](auto& o) { AppendMode(o, Mode::kMouseMotion, true); }), "\x1b[?1003h"},
      {"SGR reports", build([](auto& o) { AppendMode(o, Mode::kMouseSgr, true); }), "\x1b[?1006h"},
      {"urxvt reports off", build([](auto& o) { AppendMode(o, Mode::kMouseUrxvt, false); }), "\x1b[?1015l"},
      {"clicks", build([](auto& o) { AppendMode(o, Mode::kMouseButtons, true); }), "\x1b[?1000h"},
      {"drags", build([](auto& o) { AppendMode(o, Mode::kMouseDrag, true); }), "\x1b[?1002h"},
      {"block cursor", build([](auto& o) { AppendCursorShape(o, CursorShape::kBlock); }), "\x1b[2 q"},
      {"pen", build([](auto& o) { AppendSgr(o, {kSgrReset, kSgrForeground + 7, kSgrBackground}); }), "\x1b[0;37;40m"},
      {"pen reset", build([](auto& o) { AppendSgrReset(o); }), "\x1b[m"},
      {"default colours", build([](auto& o) { AppendSgr(o, {kSgrDefaultForeground, kSgrDefaultBackground}); }),
       "\x1b[39;49m"},
      {"reverse and back", build([](auto& o) { AppendSgr(o, {kSgrReverse, kSgrNoReverse}); }), "\x1b[7;27m"},
      {"back 12", build([](auto& o) { AppendColumnMove(o, 12, false); }), "\x1b[12D"},
      {"forward 1", build([](auto& o) { AppendColumnMove(o, 1, true); }), "\x1b[C"},
      {"clear", build([](auto& o) { AppendClearScreen(o); }), "\x1b[H\x1b[2J"},
      {"kitty keys pushed", build([](auto& o) { AppendKittyKeysPush(o, kKittyDisambiguate); }), "\x1b[>1u"},
      {"kitty keys popped", build([](auto& o) { AppendKittyKeysPop(o); }), "\x1b[<u"},
      {"meta setting saved", build([](auto& o) { AppendModeSave(o, Mode::kMetaSendsEscape, true); }), "\x1b[?1036s"},
      {"meta setting restored", build([](auto& o) { AppendModeSave(o, Mode::kMetaSendsEscape, false); }),
       "\x1b[?1036r"},
      {"pixel reports on", build([](auto& o) { AppendMode(o, Mode::kMouseSgrPixels, true); }), "\x1b[?1016h"},
      {"pixel reports asked of", build([](auto& o) { AppendModeQuery(o, Mode::kMouseSgrPixels); }), "\x1b[?1016$p"},
      {"cell size asked", build([](auto& o) { AppendCellSizeQuery(o); }), "\x1b[16t"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  // Two codes, 93 and 44, share one sequence. The expected cost is counted by hand and takes in
  // the ESC [ before them, the semicolon between them and the final m.
  const int bright_on_blue[] = {kSgrBrightForeground + 3, kSgrBackground + 4};
  EXPECT_EQ(SgrCost(bright_on_blue), 8) << "ESC [ 9 3 ; 4 4 m";
}

// What the signal handlers write is made at compile time, the same bytes.
TEST(Sequences, FixedHoldsTheSameBytes) {
  // Being constexpr, this makes the compiler run the builders: one that could not run in a
  // constant expression would break the build, not just the test. Two calls in a row also show
  // that the second appends after the first, 8 bytes and then 5.
  constexpr Fixed fixed = [] {
    Fixed f;
    AppendMode(f, Mode::kMouseSgr, false);
    AppendCursorMove(f, 25, 1);
    return f;
  }();
  EXPECT_EQ(fixed.view(), "\x1b[?1006l\x1b[25H");
}

}  // namespace
}  // namespace pavok::seq
