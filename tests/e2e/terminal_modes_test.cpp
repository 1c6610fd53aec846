// SPDX-License-Identifier: MIT
// The real pavokdem and its terminal: resizes, a terminal too small for the frame,
// signals from outside and hang-ups. Whatever ends the program, the terminal must
// come back as it was and nothing may hang.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "e2e/demo_screens.h"
#include "e2e/demo_steps.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {
namespace {

constexpr std::string_view kPage5Title = demo_texts::PageTitle(5);

// The 80x25 frame's texts, the clock's time left out (it may tick meanwhile).
std::vector<std::string> Frame(const PtyTerminal& t) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 25; ++r) rows.push_back(r == 2 ? t.Text(2, 1, 71) + t.Text(2, 80, 1) : t.Text(r, 1, 80));
  return rows;
}

std::string FirstDifference(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  for (std::size_t i = 0; i < want.size(); ++i)
    if (want[i] != got[i])
      return "row " + std::to_string(i + 1) + ":\n  want '" + want[i] + "'\n  got  '" + got[i] + "'";
  return "";
}

class TerminalModes : public ::testing::Test {
 protected:
  static StartOptions Options() { return DemoOptions(); }
  void Launch(const StartOptions& options = Options()) {
    std::string error;
    ASSERT_TRUE(t_.Start(options, &error)) << error;
  }
  void Await(const std::function<bool()>& done, const char* what) {
    ASSERT_TRUE(t_.WaitFor(done, kWait)) << "no " << what << ":\n" << t_.Dump();
  }
  void LaunchToStartUp(const StartOptions& options = Options()) {
    ASSERT_NO_FATAL_FAILURE(e2e::LaunchToStartUp(t_, options));
  }
  void LaunchToMenu(const StartOptions& options = Options()) {
    ASSERT_NO_FATAL_FAILURE(e2e::LaunchToMenu(t_, options));
  }
  void LaunchToPage5(const StartOptions& options = Options()) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu(options));
    ASSERT_TRUE(t_.Send(PtyTerminal::SgrClick(40, 12)));
    ASSERT_NO_FATAL_FAILURE(Await([&] { return PageReady(t_, kPage5Title); }, "page 5"));
  }
  PtyTerminal t_;
};

enum class Where { kStartUp, kMenu, kPage };

const char* WhereName(Where where) {
  switch (where) {
    case Where::kStartUp: return "StartUp";
    case Where::kMenu: return "Menu";
    case Where::kPage: return "Page";
  }
  return "";
}

class Resize : public TerminalModes, public ::testing::WithParamInterface<Where> {};

// After a resize everything is drawn again, even what the terminal lost.
TEST_P(Resize, RedrawsTheWholeFrame) {
  if (GetParam() == Where::kMenu) {
    LaunchToMenu();
  } else {
    LaunchToPage5();
  }
  const std::vector<std::string> before = Frame(t_);
  for (auto [cols, rows] : {std::pair{100, 30}, std::pair{80, 25}}) {
    SCOPED_TRACE("resized to " + std::to_string(cols) + "x" + std::to_string(rows));
    t_.ClearDisplay();
    ASSERT_NE(Frame(t_), before);
    t_.Resize(cols, rows);
    ASSERT_TRUE(t_.WaitFor([&] { return Frame(t_) == before; }, kWait)) << FirstDifference(before, Frame(t_)) << "\n"
                                                                        << t_.Dump();
    EXPECT_EQ(FirstCellBeyondFrame(t_), "");
  }
  ASSERT_TRUE(t_.Running());
}

INSTANTIATE_TEST_SUITE_P(Screens, Resize, ::testing::Values(Where::kMenu, Where::kPage),
                         [](const auto& param_info) { return std::string(WhereName(param_info.param)); });

// Too small: a notice instead of the frame; the program goes on meanwhile, and once
// the terminal is large enough the frame is drawn as it now stands.
TEST_F(TerminalModes, SmallTerminalShowsNoticeUntilLargeEnough) {
  LaunchToMenu();
  const PtyTerminal::InputMark menu = t_.MarkInput();
  t_.Resize(60, 20);
  Await([&] { return t_.RowContains(1, "80x25") && !t_.RowContains(1, "═"); }, "notice");
  // What is needed, the size now, how to get there, and how to leave.
  EXPECT_TRUE(t_.RowContains(1, "this one is 60x20")) << t_.Dump();
  EXPECT_TRUE(t_.RowContains(2, "Make the window larger")) << t_.Dump();
  EXPECT_TRUE(t_.RowContains(3, "Esc ends the program.")) << t_.Dump();
  for (int r = 4; r <= 20; ++r) EXPECT_EQ(TrimRight(t_.Row(r)), "") << "row " << r << " beside the notice";
  t_.Resize(70, 22);
  Await([&] { return t_.RowContains(1, "this one is 70x22"); }, "the notice follows the size");

  ASSERT_TRUE(t_.Send("\t"));  // sent while small; its highlight shows once the frame is back
  ASSERT_TRUE(t_.WaitFor([&] { return t_.InputTakenSince(menu); }, kWait));
  t_.Resize(80, 25);
  Await([&] { return MenuReady(t_) && Inverted(t_.Cell(5, 4)); }, "menu with box 1 lit");
  EXPECT_EQ(TrimRight(t_.Row(1)), demo_texts::MenuRow(1));
  EXPECT_FALSE(t_.FindRow("80x25")) << "notice left behind:\n" << t_.Dump();

  // Esc while small still ends the program properly.
  t_.Resize(70, 24);
  Await([&] { return t_.RowContains(1, "80x25"); }, "notice");
  ASSERT_TRUE(t_.Send("\x1b"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << t_.Dump();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  ExpectRestored(t_);
}

// Most terminals open at 80x24. Keys and clicks made at the notice wait until the
// screen fits, and then act: the key continues past the start-up report, and on
// the menu a click made at the notice opens page 5.
TEST_F(TerminalModes, StartingInASmallTerminalWaitsForRoom) {
  StartOptions options = Options();
  options.cols = 80;
  options.rows = 24;
  Launch(options);
  Await([&] { return t_.RowContains(1, "this one is 80x24"); }, "notice");
  PtyTerminal::InputMark mark = t_.MarkInput();
  ASSERT_TRUE(t_.Send("x"));
  Await([&] { return t_.InputTakenSince(mark); }, "the key read");
  EXPECT_TRUE(t_.RowContains(1, "80x24")) << "a key acted while the screen did not fit:\n" << t_.Dump();
  t_.Resize(80, 25);
  Await([&] { return MenuReady(t_); }, "the menu after the held key");

  t_.Resize(80, 24);
  Await([&] { return t_.RowContains(1, "this one is 80x24"); }, "notice again");
  mark = t_.MarkInput();
  ASSERT_TRUE(t_.Send(PtyTerminal::SgrClick(40, 12)));
  Await([&] { return t_.InputTakenSince(mark); }, "the click read");
  EXPECT_TRUE(t_.RowContains(1, "80x24")) << "a click acted while the screen did not fit:\n" << t_.Dump();
  t_.Resize(80, 25);
  Await([&] { return PageReady(t_, kPage5Title); }, "page 5 after the held click");
}

// Esc at the notice ends the program, as Esc on the menu does: status 0, the
// terminal given back with nothing of the notice left.
TEST_F(TerminalModes, EscAtTheNoticeEnds) {
  StartOptions options = Options();
  options.cols = 80;
  options.rows = 24;
  Launch(options);
  Await([&] { return t_.RowContains(1, "80x24"); }, "notice");
  ASSERT_TRUE(t_.Send("\x1b"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << t_.Dump();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(TrimRight(t_.Row(r)), "") << "row " << r << " left behind";
  ExpectRestored(t_);
}

// SIGTERM, or RTMIN+3 for a real-time signal, which has no name of its own.
std::string SignalName(int sig) {
  if (const char* name = sigabbrev_np(sig)) return name;
  return "RTMIN_" + std::to_string(sig - SIGRTMIN);
}

struct SignalCase {
  int sig;
  Where where;
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << SignalName(c.sig) << " on " << WhereName(c.where); }

class SignalFromOutside : public TerminalModes, public ::testing::WithParamInterface<SignalCase> {};

// The signal still ends the program as it would have, but the terminal is given
// back first, with the cursor below the frame.
TEST_P(SignalFromOutside, EndsWithTheTerminalRestored) {
  const SignalCase& c = GetParam();
  switch (c.where) {
    case Where::kStartUp: LaunchToStartUp(); break;
    case Where::kMenu: LaunchToMenu(); break;
    case Where::kPage: LaunchToPage5(); break;
  }
  ExpectProgramModes(t_);
  t_.Kill(c.sig);
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << "still running after " << SignalName(c.sig) << ":\n" << t_.Dump();
#ifdef PAVOK_E2E_SANITIZED
  // The sanitizer takes these faults as its own: it reports them and exits. The
  // terminal is still given back first.
  const bool sanitizer_signal = c.sig == SIGSEGV || c.sig == SIGBUS || c.sig == SIGFPE;
#else
  const bool sanitizer_signal = false;
#endif
  if (!sanitizer_signal) {
    EXPECT_EQ(*status, KilledBy(c.sig)) << status->Describe();
  }
  ExpectRestored(t_);
  auto [row, col] = t_.CursorPosition();
  EXPECT_GE(row, 25) << "cursor not below the frame";
  EXPECT_EQ(col, 1);
}

std::vector<SignalCase> AllSignalCases() {
  std::vector<SignalCase> cases;
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT})
    for (Where where : {Where::kStartUp, Where::kMenu, Where::kPage}) cases.push_back({sig, where});
  // Every other signal that ends a process by default, and the crashes, which die
  // of the same signal (and dump core where that is allowed) after the terminal.
  for (int sig : {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGSTKFLT, SIGIO, SIGPWR,
                  SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP})
    cases.push_back({sig, Where::kMenu});
  // And every real-time signal an application may use: they all end a process.
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) cases.push_back({sig, Where::kMenu});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalFromOutside, ::testing::ValuesIn(AllSignalCases()), [](const auto& param_info) {
  return SignalName(param_info.param.sig) + "_" + WhereName(param_info.param.where);
});

// SIGTSTP from outside. The harness's child is in an orphaned process group, where
// the kernel discards a stop: the program must then simply go on, without looping
// in its handler or flooding the terminal with mode changes.
TEST_F(TerminalModes, AStopThatCannotStopGoesOnQuietly) {
  LaunchToMenu();
  t_.PumpFor(Duration(50));
  const std::size_t before = t_.BytesReceived();
  t_.Kill(SIGTSTP);
  // The handler gives the terminal back before the discarded stop and takes it again
  // after; the whole period is read, so the count covers both.
  t_.PumpFor(Duration(300));
  EXPECT_LT(t_.BytesReceived() - before, 16384u) << "the terminal was flooded after SIGTSTP";
  // The Tab is read after the handler has run, so its answer shows the modes after.
  ASSERT_TRUE(t_.Send("\t"));
  Await([&] { return Inverted(t_.Cell(6, 5)); }, "box 1 lit after SIGTSTP");
  ExpectProgramModes(t_);
  ASSERT_TRUE(t_.Send("\x1b"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
}

// Started with a signal ignored (nohup): it stays ignored.
TEST_F(TerminalModes, ASignalIgnoredAtStartStaysIgnored) {
  StartOptions options = Options();
  options.ignored_signals = {SIGHUP};
  LaunchToMenu(options);
  t_.Kill(SIGHUP);
  ASSERT_TRUE(t_.Send("\t"));
  Await([&] { return Inverted(t_.Cell(6, 5)); }, "an answer after SIGHUP");
  ASSERT_TRUE(t_.Send("\x1b"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
}

struct HangUpCase {
  const char* name;
  Where where;
  bool block_sighup;  // then only the end of input shows the hang-up
  bool fatal_stop;    // in the fatal stop's key wait instead
};
void PrintTo(const HangUpCase& c, std::ostream* os) { *os << c.name; }

class HangUp : public TerminalModes, public ::testing::WithParamInterface<HangUpCase> {};

// The terminal goes away: the program must end, not poll a dead terminal forever.
TEST_P(HangUp, EndsTheProgram) {
  const HangUpCase& c = GetParam();
  StartOptions options = Options();
  options.block_sighup = c.block_sighup;
  if (c.fatal_stop) {
    options.env.push_back({"COMSPEC", "/nonexistent/COMMAND.COM"});
    LaunchToMenu(options);
    ASSERT_TRUE(t_.Send("\x1b[Z\r"));
    Await([&] { return t_.FindRow("Hit any key to return to system") > 0; }, "fatal stop");
  } else if (c.where == Where::kStartUp) {
    LaunchToStartUp(options);
  } else if (c.where == Where::kMenu) {
    LaunchToMenu(options);
  } else {
    LaunchToPage5(options);
  }
  t_.CloseMaster();
  auto status = t_.WaitExit(kWait);
  std::optional<ProcessUsage> usage = t_.Usage();
  ASSERT_TRUE(status) << "still running after the hang-up"
                      << (usage ? ", " + std::to_string(usage->cpu_seconds) + " s of CPU used" : "");
  EXPECT_EQ(*status, c.block_sighup ? ExitedWith(0) : KilledBy(SIGHUP)) << status->Describe();
}

INSTANTIATE_TEST_SUITE_P(Terminal, HangUp,
                         ::testing::Values(HangUpCase{"StartUp", Where::kStartUp, false, false},
                                           HangUpCase{"Menu", Where::kMenu, false, false},
                                           HangUpCase{"Page", Where::kPage, false, false},
                                           HangUpCase{"FatalStop", Where::kPage, false, true},
                                           HangUpCase{"StartUpSighupBlocked", Where::kStartUp, true, false},
                                           HangUpCase{"MenuSighupBlocked", Where::kMenu, true, false},
                                           HangUpCase{"PageSighupBlocked", Where::kPage, true, false},
                                           HangUpCase{"FatalStopSighupBlocked", Where::kPage, true, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace pavok::e2e
