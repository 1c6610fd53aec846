// SPDX-License-Identifier: MIT
// The real pavokdem on a pseudo-terminal: start-up, menu, pages, messages and the end,
// driven by the key and mouse bytes a terminal sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "e2e/demo_screens.h"
#include "e2e/demo_steps.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {
namespace {

const std::string kEsc = "\x1b";
const std::string kShiftTab = "\x1b[Z";

bool IsDate(const std::string& text) { return std::regex_match(text, std::regex("[01][0-9]-[0-3][0-9]-[0-9]{4}")); }

// Rows compared without their trailing blanks; nullopt leaves a row unchecked.
using Expected = std::vector<std::optional<std::string>>;
std::string FirstDifferentRow(const PtyTerminal& t, const Expected& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (!expected[i]) continue;
    int row = static_cast<int>(i) + 1;
    std::string got = TrimRight(t.Row(row));
    std::string want = TrimRight(*expected[i]);
    if (got != want) return "row " + std::to_string(row) + ":\n  want '" + want + "'\n  got  '" + got + "'";
  }
  return "";
}

// The menu as it stands once the loop waits. Row 2's date and time, and box 9's
// notice, are checked apart.
Expected MenuScreen(const PtyTerminal& t) {
  Expected rows(demo_texts::kMenuRows.begin(), demo_texts::kMenuRows.end());
  rows[1] = std::nullopt;
  // The notice is the program's own: box 9's third text row, between its side lines.
  const demo_texts::BoxPlace box9 = demo_texts::BoxAt(9);
  const int row = box9.top + 3, inner = demo_texts::kBoxWidth - 2;
  const std::string_view menu = demo_texts::MenuRow(row);
  rows[row - 1] = demo_texts::Columns(menu, 1, box9.left) + t.Text(row, box9.left + 1, inner) +
                  demo_texts::Columns(menu, box9.left + 1 + inner, 80);
  rows.push_back("");
  return rows;
}

// The start-up title: rows 1 to 5, the program's own fourth line left unchecked.
Expected TitleRows() {
  return {"", demo_texts::TitleRow(0), demo_texts::TitleRow(1), demo_texts::TitleRow(2), std::nullopt};
}

class DemoScreens : public ::testing::Test {
 protected:
  void Launch(const StartOptions& options = DemoOptions()) {
    std::string error;
    ASSERT_TRUE(t_.Start(options, &error)) << error;
  }
  void WaitStartUp() {
    ASSERT_TRUE(t_.WaitFor([&] { return StartUpShown(t_); }, kWait)) << "no start-up report:\n" << t_.Dump();
  }
  void WaitMenu() {
    ASSERT_TRUE(t_.WaitFor([&] { return MenuReady(t_); }, kWait)) << "no menu:\n" << t_.Dump();
  }
  void LaunchToMenu() { ASSERT_NO_FATAL_FAILURE(e2e::LaunchToMenu(t_)); }
  void WaitRow25(std::string_view text) {
    ASSERT_TRUE(t_.WaitFor([&] { return MenuReady(t_) && TrimRight(t_.Row(25)) == text; }, kWait))
        << "row 25 should read '" << text << "':\n"
        << t_.Dump();
  }
  // Every cell of the 80x25 frame is highlighted exactly where `lit` says, and in
  // the normal colours elsewhere; the first cell that is not is reported.
  std::string FirstWrongHighlight(const std::function<bool(int, int)>& lit) {
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) {
        ScreenCell cell = t_.Cell(r, c);
        bool want = lit(r, c);
        if (want ? !Inverted(cell) : !Normal(cell))
          return "row " + std::to_string(r) + " col " + std::to_string(c) + " '" + cell.text + "' fg " +
                 std::to_string(SeenPcFg(cell)) + " bg " + std::to_string(SeenPcBg(cell)) +
                 (want ? ", should be highlighted" : ", should be plain");
      }
    return "";
  }
  // Waits until the mouse pointer shows at the cell.
  void MovePointer(int col, int row) {
    ASSERT_TRUE(t_.Send(PtyTerminal::SgrMotion(col, row)));
    ASSERT_TRUE(t_.WaitFor([&] { return Inverted(t_.Cell(row, col)); }, kWait))
        << "no mouse pointer at row " << row << " col " << col << ":\n"
        << t_.Dump();
  }

  PtyTerminal t_;
};

TEST_F(DemoScreens, StartUpReportsTheTwoButtonMouseAndWaitsForAKey) {
  Launch();
  WaitStartUp();
  Expected want = TitleRows();
  want.insert(want.end(), {"", std::string(demo_texts::kDriverFound), std::string(demo_texts::kTwoButtons),
                           std::string(demo_texts::kPressAnyKey)});
  want.resize(25, "");
  const std::string indent(18, ' ');
  EXPECT_EQ(FirstDifferentRow(t_, want), "") << t_.Dump();
  // The fourth title line is the program's own; it stands in columns 19 to 61.
  EXPECT_EQ(t_.Text(5, 1, 18), indent);
  EXPECT_NE(TrimRight(t_.Text(5, 19, 43)), "");
  EXPECT_EQ(TrimRight(t_.Text(5, 62, 19)), "");

  ExpectProgramModes(t_);
}

// Only a key ends the start-up wait. Were the click taken, the Tab would be the
// menu's first input and light box 1.
TEST_F(DemoScreens, ClickDoesNotEndTheStartUpWait) {
  Launch();
  WaitStartUp();
  ASSERT_TRUE(t_.Send(PtyTerminal::SgrClick(40, 12)));
  ASSERT_TRUE(t_.Send("\t"));
  ASSERT_TRUE(t_.WaitFor([&] { return MenuReady(t_) || PageShows(t_, "Item:"); }, kWait)) << t_.Dump();
  ASSERT_FALSE(PageShows(t_, "Item:")) << "the click made at the start-up prompt opened a page on the menu:\n"
                                       << t_.Dump();
  ASSERT_TRUE(t_.Send("q"));
  WaitRow25(demo_texts::kBadKey);
  EXPECT_TRUE(Normal(t_.Cell(6, 5))) << "box 1 is lit: the click ended the start-up wait\n" << t_.Dump();
}

struct NoTerminalCase {
  const char* name;
  std::optional<std::string> term;
};
void PrintTo(const NoTerminalCase& c, std::ostream* os) { *os << c.name; }

class NoMouse : public DemoScreens, public ::testing::WithParamInterface<NoTerminalCase> {};

// Without a usable terminal the screen lives in memory and is printed at the end.
TEST_P(NoMouse, ReportsNoMouseAndEndsWithStatusZero) {
  StartOptions options = DemoOptions();
  options.env.push_back({"TERM", GetParam().term});
  std::string output;
  t_.SetOutputObserver([&](std::string_view bytes) { output += bytes; });
  Launch(options);
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << "still running:\n" << t_.Dump();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  Expected want = TitleRows();
  want.insert(want.end(), {"", std::string(demo_texts::kNoMouse), ""});
  EXPECT_EQ(FirstDifferentRow(t_, want), "") << t_.Dump();
  EXPECT_EQ(output.find("\x1b[?100"), std::string::npos) << "mouse reporting was switched on";
  auto modes = t_.Modes();
  ASSERT_TRUE(modes);
  EXPECT_NE(modes->c_lflag & ECHO, 0u) << "the terminal's modes were changed";
}

INSTANTIATE_TEST_SUITE_P(Terminals, NoMouse,
                         ::testing::Values(NoTerminalCase{"TermDumb", "dumb"},
                                           NoTerminalCase{"TermUnset", std::nullopt}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(DemoScreens, MenuShowsFrameBoxesAndRunningClock) {
  LaunchToMenu();
  EXPECT_EQ(FirstDifferentRow(t_, MenuScreen(t_)), "") << t_.Dump();
  EXPECT_EQ(t_.Text(2, 1, 1), "║");
  EXPECT_TRUE(IsDate(t_.Text(2, 2, 10))) << "date '" << t_.Text(2, 2, 10) << "'";
  EXPECT_EQ(t_.Text(2, 12, 60), demo_texts::Columns(demo_texts::MenuRow(2), 12, 60));
  EXPECT_EQ(t_.Text(2, 80, 1), "║");
  ExpectProgramModes(t_);
  // The mouse pointer starts in the centre cell, drawn as an inverted cell.
  EXPECT_TRUE(Inverted(t_.Cell(13, 41))) << "no mouse pointer at row 13 col 41";
  EXPECT_TRUE(Normal(t_.Cell(13, 40)));

  const std::string first = t_.Text(2, 72, 8);
  EXPECT_TRUE(t_.WaitFor([&] { return t_.Text(2, 72, 8) != first && IsTime(t_.Text(2, 72, 8)); }, Duration(5000)))
      << "the clock stood at " << first;
}

struct ClickCase {
  const char* name;
  std::function<std::string(PtyTerminal&)> bytes;
  std::string_view page_title;  // the page it opens, or
  std::string_view message;     // the row-25 message it gives
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class MenuClick : public DemoScreens, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MenuClick, OpensThePageUnderThePressOrSaysWhy) {
  const ClickCase& c = GetParam();
  LaunchToMenu();
  ASSERT_TRUE(t_.Send(c.bytes(t_)));
  if (!c.page_title.empty()) {
    EXPECT_TRUE(t_.WaitFor([&] { return PageReady(t_, c.page_title); }, kWait))
        << "page '" << c.page_title << "' did not open:\n"
        << t_.Dump();
  } else {
    WaitRow25(c.message);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Clicks, MenuClick,
    ::testing::Values(
        ClickCase{"LeftOnBox5", [](PtyTerminal&) { return PtyTerminal::SgrClick(40, 12); },
                  demo_texts::PageTitle(5), {}},
        ClickCase{"RightOnBox5", [](PtyTerminal&) { return PtyTerminal::SgrClick(40, 12, 2); },
                  demo_texts::PageTitle(5), {}},
        // The bytes libvterm itself sends in the modes the program asked for.
        ClickCase{"AsThisTerminalEncodesIt",
                  [](PtyTerminal& terminal) {
                    std::string bytes = terminal.TerminalMouseMove(40, 12);
                    bytes += terminal.TerminalMouseButton(1, true);
                    bytes += terminal.TerminalMouseButton(1, false);
                    return bytes;
                  },
                  demo_texts::PageTitle(5), {}},
        ClickCase{"PressOnBox2ReleaseOutside",
                  [](PtyTerminal&) {
                    return PtyTerminal::SgrPress(40, 7) + PtyTerminal::SgrMotion(28, 12) +
                           PtyTerminal::SgrRelease(28, 12);
                  },
                  demo_texts::PageTitle(2), {}},
        // The mouse window keeps the press inside the boxes' rectangle.
        ClickCase{"TopLeftCornerClampsToBox1", [](PtyTerminal&) { return PtyTerminal::SgrClick(1, 1); },
                  demo_texts::PageTitle(1), {}},
        ClickCase{"AbsurdRowClampsToBox7", [](PtyTerminal&) { return PtyTerminal::SgrClick(1, 99999999); },
                  demo_texts::PageTitle(7), {}},
        ClickCase{"PressOnColumn28ReleaseOnBox",
                  [](PtyTerminal&) { return PtyTerminal::SgrPress(28, 12) + PtyTerminal::SgrRelease(40, 12); },
                  {}, demo_texts::kBadClick},
        ClickCase{"OnColumn53", [](PtyTerminal&) { return PtyTerminal::SgrClick(53, 17); }, {},
                  demo_texts::kBadClick}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
// clang-format on

struct ReturnCase {
  const char* name;
  std::string bytes;
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class PageReturn : public DemoScreens, public ::testing::WithParamInterface<ReturnCase> {};

// Any key (Esc too) or click ends a page; the menu comes back with nothing selected.
TEST_P(PageReturn, RebuildsTheMenuWithNoSelection) {
  LaunchToMenu();
  ASSERT_TRUE(t_.Send("\t\t\t\t\t\r"));  // box 5 lit, then opened
  ASSERT_TRUE(t_.WaitFor([&] { return PageShows(t_, demo_texts::PageTitle(5)); }, kWait)) << t_.Dump();
  ASSERT_TRUE(t_.Send(GetParam().bytes));
  WaitMenu();
  EXPECT_EQ(FirstDifferentRow(t_, MenuScreen(t_)), "") << t_.Dump();
  ASSERT_TRUE(t_.Running()) << "the page's key ended the program";
  ASSERT_TRUE(t_.Send("\r"));
  WaitRow25(demo_texts::kNothingSelected);
  for (int box = 1; box <= 9; ++box)
    EXPECT_FALSE(Inverted(t_.Cell(demo_texts::BoxAt(box).top, demo_texts::BoxAt(box).left))) << "box " << box << " lit";
}

INSTANTIATE_TEST_SUITE_P(Ends, PageReturn,
                         ::testing::Values(ReturnCase{"Esc", kEsc}, ReturnCase{"Letter", "q"},
                                           ReturnCase{"Enter", "\r"},
                                           ReturnCase{"Click", PtyTerminal::SgrClick(10, 10)},
                                           ReturnCase{"RightClick", PtyTerminal::SgrClick(70, 18, 2)}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(DemoScreens, TabTabEnterOpensPage2) {
  LaunchToMenu();
  ASSERT_TRUE(t_.Send("\t\t"));
  ASSERT_TRUE(t_.WaitFor([&] { return Inverted(t_.Cell(5, 29)) && Normal(t_.Cell(5, 4)); }, kWait))
      << "box 2 not lit alone:\n"
      << t_.Dump();
  ASSERT_TRUE(t_.Send("\r"));
  EXPECT_TRUE(t_.WaitFor([&] { return PageShows(t_, demo_texts::PageTitle(2)); }, kWait)) << t_.Dump();
}

bool InBox9(int row, int col) { return demo_texts::BoxOf(row, col) == 9; }

TEST_F(DemoScreens, ShiftTabLightsBox9AloneAndTabClearsIt) {
  LaunchToMenu();
  MovePointer(28, 12);  // the pointer's inverted cell stands between the boxes
  auto pointer = [](int row, int col) { return row == 12 && col == 28; };
  ASSERT_TRUE(t_.Send(kShiftTab));
  ASSERT_TRUE(t_.WaitFor([&] { return Inverted(t_.Cell(19, 77)) && Inverted(t_.Cell(12, 28)); }, kWait)) << t_.Dump();
  EXPECT_EQ(FirstWrongHighlight([&](int r, int c) { return InBox9(r, c) || pointer(r, c); }), "");

  // Tab on box 9 lights nothing.
  ASSERT_TRUE(t_.Send("\t"));
  ASSERT_TRUE(t_.WaitFor([&] { return Normal(t_.Cell(19, 77)) && Inverted(t_.Cell(12, 28)); }, kWait)) << t_.Dump();
  EXPECT_EQ(FirstWrongHighlight(pointer), "");
}

struct MessageCase {
  const char* name;
  std::string bytes;
  std::string_view message;
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class Row25Message : public DemoScreens, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(Row25Message, ShowsAndIsBlankedByTheNextInput) {
  const MessageCase& c = GetParam();
  LaunchToMenu();
  ASSERT_TRUE(t_.Send(c.bytes));
  WaitRow25(c.message);
  EXPECT_EQ(t_.Text(25, 80, 1), " ");
  ASSERT_TRUE(t_.Running());
  // A Tab shows no message of its own but blanks the old one.
  ASSERT_TRUE(t_.Send("\t"));
  EXPECT_TRUE(t_.WaitFor([&] { return Inverted(t_.Cell(5, 4)) && TrimRight(t_.Row(25)).empty(); }, kWait)) << t_.Dump();
}

INSTANTIATE_TEST_SUITE_P(Inputs, Row25Message,
                         ::testing::Values(MessageCase{"ClickOnColumn28", PtyTerminal::SgrClick(28, 12),
                                                       demo_texts::kBadClick},
                                           MessageCase{"EnterWithNoBox", "\r", demo_texts::kNothingSelected},
                                           MessageCase{"LineFeedIsEnter", "\n", demo_texts::kNothingSelected},
                                           MessageCase{"Letter", "q", demo_texts::kBadKey},
                                           // Ctrl-C is a key in raw mode, not a signal.
                                           MessageCase{"CtrlC", "\x03", demo_texts::kBadKey},
                                           MessageCase{"ArrowKey", "\x1b[A", demo_texts::kBadKey},
                                           MessageCase{"F1", "\x1bOP", demo_texts::kBadKey},
                                           MessageCase{"AltLetter", "\x1bx", demo_texts::kBadKey}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(DemoScreens, EscEndsWithStatusZeroAndTheTerminalRestored) {
  LaunchToMenu();
  ASSERT_TRUE(t_.Send(kEsc));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << "Esc did not end the program:\n" << t_.Dump();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(TrimRight(t_.Row(r)), "") << "row " << r << " not cleared";
  ExpectRestored(t_);
}

// The PC's normal colours are the terminal's own: a highlighted box and the mouse
// pointer are its reverse video, and the screen left after Esc is in its default
// colours, whatever its theme.
TEST_F(DemoScreens, NormalColoursAreTheTerminalsOwn) {
  LaunchToMenu();
  const auto reverse_of_defaults = [](const ScreenCell& c) { return c.reverse && c.fg == -1 && c.bg == -1; };
  EXPECT_TRUE(DefaultColours(t_.Cell(1, 1))) << "the frame";
  EXPECT_TRUE(DefaultColours(t_.Cell(10, 40))) << "a blank";
  EXPECT_TRUE(reverse_of_defaults(t_.Cell(13, 41))) << "the mouse pointer";
  ASSERT_TRUE(t_.Send("\t"));
  ASSERT_TRUE(t_.WaitFor([&] { return Inverted(t_.Cell(5, 4)); }, kWait)) << t_.Dump();
  EXPECT_TRUE(reverse_of_defaults(t_.Cell(5, 4))) << "box 1 lit";
  EXPECT_TRUE(reverse_of_defaults(t_.Cell(6, 10))) << "a blank in box 1";

  ASSERT_TRUE(t_.Send(kEsc));
  ASSERT_TRUE(t_.WaitExit(kWait)) << t_.Dump();
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_TRUE(DefaultColours(t_.Cell(r, c))) << "row " << r << " col " << c << " after Esc";
  ExpectRestored(t_);
}

// PAVOK_COLOURS=pc: grey on black and black on grey, sent as colours.
TEST_F(DemoScreens, PcColoursAreExplicit) {
  StartOptions options = DemoOptions();
  options.env.push_back({"PAVOK_COLOURS", "pc"});
  ASSERT_NO_FATAL_FAILURE(e2e::LaunchToMenu(t_, options));
  const auto explicit_pair = [](const ScreenCell& c, int fg, int bg) { return !c.reverse && c.fg == fg && c.bg == bg; };
  EXPECT_TRUE(explicit_pair(t_.Cell(1, 1), 7, 0)) << "the frame";
  EXPECT_TRUE(explicit_pair(t_.Cell(10, 40), 7, 0)) << "a blank";
  EXPECT_TRUE(explicit_pair(t_.Cell(13, 41), 0, 7)) << "the mouse pointer";
  ASSERT_TRUE(t_.Send(kEsc));
  ASSERT_TRUE(t_.WaitExit(kWait)) << t_.Dump();
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(t_.Cell(r, c).bg, 0) << "row " << r << " col " << c << " after Esc";
  ExpectRestored(t_);
}

// Box characters as a VT100's line-drawing set shows them: double lines single.
std::string SingleLines(std::string text) {
  static const std::pair<std::string_view, std::string_view> kLines[] = {
      {"╔", "┌"}, {"╗", "┐"}, {"╚", "└"}, {"╝", "┘"}, {"╠", "├"}, {"╣", "┤"}, {"═", "─"}, {"║", "│"}};
  for (const auto& [from, to] : kLines)
    for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return text;
}

// Under LANG=C the terminal is 8-bit: the frame comes in its line-drawing set, every
// other cell as it is, and no byte above ASCII is sent that it could read as a C1
// control or a stray character.
TEST_F(DemoScreens, CLocaleDrawsTheFrameInLineDrawing) {
  StartOptions options = DemoOptions();
  options.utf8 = false;
  std::string output;
  t_.SetOutputObserver([&](std::string_view bytes) { output += bytes; });
  ASSERT_NO_FATAL_FAILURE(e2e::LaunchToMenu(t_, options));
  Expected want = MenuScreen(t_);
  for (auto& row : want)
    if (row) *row = SingleLines(*row);
  EXPECT_EQ(FirstDifferentRow(t_, want), "") << t_.Dump();
  EXPECT_TRUE(IsDate(t_.Text(2, 2, 10))) << "date '" << t_.Text(2, 2, 10) << "'";
  EXPECT_EQ(t_.Text(2, 12, 60), demo_texts::Columns(demo_texts::MenuRow(2), 12, 60));
  ASSERT_TRUE(t_.Send("\t\t"));
  ASSERT_TRUE(t_.WaitFor([&] { return Inverted(t_.Cell(5, 29)) && t_.Text(5, 29, 1) == "┌"; }, kWait)) << t_.Dump();
  ASSERT_TRUE(t_.Send(kEsc));
  ASSERT_TRUE(t_.WaitExit(kWait)) << t_.Dump();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(TrimRight(t_.Row(r)), "") << "row " << r << " not cleared";
  ExpectRestored(t_);
  const auto high = std::find_if(output.begin(), output.end(), [](char c) { return (c & 0x80) != 0; });
  EXPECT_EQ(high, output.end()) << "a byte above ASCII at " << (high - output.begin());
}

// Keys typed while a button is held wait until it is let go; then the click opens
// its page and the keys follow. More keys than the keyboard queue holds must not
// keep the release from being read.
TEST_F(DemoScreens, KeysTypedWhileAButtonIsHeldDoNotLoseTheRelease) {
  LaunchToMenu();
  const PtyTerminal::InputMark menu = t_.MarkInput();
  std::string output;
  t_.SetOutputObserver([&](std::string_view bytes) { output += bytes; });
  ASSERT_TRUE(t_.Send(PtyTerminal::SgrPress(40, 12)));
  // The pointer moves once the press is taken: the program now waits for the release.
  ASSERT_TRUE(t_.WaitFor([&] { return Inverted(t_.Cell(12, 40)); }, kWait)) << t_.Dump();
  ASSERT_TRUE(t_.Send(std::string(600, 'x') + PtyTerminal::SgrRelease(40, 12)));
  EXPECT_TRUE(t_.WaitFor([&] { return t_.InputTakenSince(menu); }, kWait))
      << t_.PendingInput() << " bytes never read: the program stopped reading while the button was held";
  // The letters come after the click: the first ends page 5, the next give messages.
  EXPECT_TRUE(t_.WaitFor([&] { return MenuReady(t_) && TrimRight(t_.Row(25)) == demo_texts::kBadKey; }, kWait))
      << t_.Dump();
  // The title without "Item:" and the blanks after it, which the output may move over.
  const std::string_view page5 = demo_texts::Trimmed(demo_texts::PageTitle(5).substr(5));
  EXPECT_NE(output.find(page5), std::string::npos) << "page 5 never opened";
}

}  // namespace
}  // namespace pavok::e2e
