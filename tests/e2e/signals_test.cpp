// SPDX-License-Identifier: MIT
// Signals that leave the program running, or end it from inside: its own handlers,
// its forked workers, a reported hang-up, and a stop under a job control shell.
// The terminal must stay the program's while it runs, and be given back, with the
// shell's text below the frame, whenever the program stops or ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>
#include <vterm.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/demo_screens.h"
#include "e2e/demo_steps.h"
#include "e2e/probe_log.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {
namespace {

// A second terminal fed the same output, counting the lines that scroll off its top:
// the harness's screen is drawn again after a signal, so only scrolling shows what
// went to the scrollback meanwhile.
class ScrollCount {
 public:
  explicit ScrollCount(PtyTerminal& t) : vt_(vterm_new(t.Rows(), t.Cols())) {
    vterm_set_utf8(vt_, 1);
    VTermScreen* screen = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen, &kCallbacks, &lines_);
    vterm_screen_reset(screen, 1);
    t.SetOutputObserver([this](std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); });
  }
  ~ScrollCount() { vterm_free(vt_); }
  ScrollCount(const ScrollCount&) = delete;
  ScrollCount& operator=(const ScrollCount&) = delete;

  int Lines() const { return lines_; }

 private:
  static int PushLine(int, const VTermScreenCell*, void* user) {
    ++*static_cast<int*>(user);
    return 1;
  }
  static constexpr VTermScreenCallbacks kCallbacks = {
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, PushLine, nullptr,
  };
  VTerm* vt_;
  int lines_ = 0;
};

// The 25 rows, the clock's time left out (it may tick meanwhile).
std::vector<std::string> Rows(const PtyTerminal& t) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 25; ++r) rows.push_back(r == 2 ? t.Text(2, 1, 71) + t.Text(2, 80, 1) : t.Text(r, 1, 80));
  return rows;
}

class ProgramSignals : public ::testing::Test {
 protected:
  StartOptions Options(std::vector<std::string> args) const {
    StartOptions options = log_.Options(PAVOK_SIGNALS_PATH, args.front());
    options.argv.insert(options.argv.end(), args.begin() + 1, args.end());
    return options;
  }
  // The program running, its numbered rows on the screen and nothing more to draw.
  void Launch(std::vector<std::string> args, int rows = 25) {
    StartOptions options = Options(std::move(args));
    options.rows = rows;
    std::string error;
    ASSERT_TRUE(t_.Start(options, &error)) << error;
    AwaitLogged("started");
    ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(25, "row 25") && !t_.CursorVisible(); }, kWait)) << t_.Dump();
    t_.PumpFor(Duration(100));
  }

  std::vector<std::string> Lines() const { return log_.Lines(); }
  bool Logged(const std::string& line) const { return log_.Has(line); }
  std::string Log() const { return log_.Text(); }
  void AwaitLogged(const std::string& line) {
    ASSERT_TRUE(t_.WaitFor([&] { return Logged(line); }, kWait)) << "never logged '" << line << "':\n" << Log();
  }
  // The number after `what` on its line: a pid the program logged.
  pid_t AwaitNumber(const std::string& what) {
    pid_t pid = 0;
    t_.WaitFor(
        [&] {
          for (const std::string& l : Lines())
            if (l.rfind(what + " ", 0) == 0 && l.find_first_not_of("0123456789", what.size() + 1) == std::string::npos)
              pid = std::stoi(l.substr(what.size() + 1));
          return pid > 0;
        },
        kWait);
    return pid;
  }

  ProbeLog log_;
  PtyTerminal t_;
};

// A handler that returns leaves nothing behind: no line in the scrollback, the
// screen and the cursor as they were, and the program's modes on.
TEST_F(ProgramSignals, AKeptHandlerThatReturnsLeavesNoTrace) {
  ASSERT_NO_FATAL_FAILURE(Launch({"handler", "returns"}));
  ScrollCount scrolled(t_);
  const std::vector<std::string> before = Rows(t_);
  const std::pair<int, int> cursor = t_.CursorPosition();
  for (int i = 1; i <= 10; ++i) {
    t_.Kill(SIGUSR1);
    ASSERT_NO_FATAL_FAILURE(AwaitLogged("handled " + std::to_string(i)));
  }
  auto settled = [&] {
    return Rows(t_) == before && t_.CursorPosition() == cursor && t_.MouseMode() == VTERM_PROP_MOUSE_MOVE &&
           !t_.CursorVisible();
  };
  EXPECT_TRUE(t_.WaitFor(settled, kWait)) << t_.Dump();
  t_.PumpFor(Duration(200));
  EXPECT_EQ(scrolled.Lines(), 0) << "lines pushed into the scrollback";
  EXPECT_EQ(Rows(t_), before) << t_.Dump();
  EXPECT_EQ(t_.CursorPosition(), cursor);
  ExpectProgramModes(t_);

  ASSERT_TRUE(t_.Send("q"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << t_.Dump();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  ExpectRestored(t_);
}

struct EndingHandler {
  const char* name;
  const char* how;
  int rows;  // the terminal's
  ExitStatus status;
  // The cursor on a row of its own for the shell's prompt. A handler that calls
  // _exit() leaves it where it waited during the handler: below the frame where the
  // terminal has a row for it, else on the frame's last row.
  bool clean_prompt_row;
};
void PrintTo(const EndingHandler& c, std::ostream* os) { *os << c.name; }

class HandlerThatEnds : public ProgramSignals, public ::testing::WithParamInterface<EndingHandler> {};

TEST_P(HandlerThatEnds, LeavesTheTerminalRestored) {
  const EndingHandler& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch({"handler", c.how}, c.rows));
  t_.Kill(SIGUSR1);
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << "still running:\n" << t_.Dump();
  EXPECT_EQ(*status, c.status) << status->Describe();
  ExpectRestored(t_);
  auto [row, col] = t_.CursorPosition();
  EXPECT_GE(row, 25) << "cursor inside the frame";
  EXPECT_EQ(col, 1);
  if (c.clean_prompt_row) {
    EXPECT_EQ(TrimRight(t_.Row(row)), "") << t_.Dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Handler, HandlerThatEnds,
                         ::testing::Values(EndingHandler{"Exit", "exit", 25, ExitedWith(3), true},
                                           EndingHandler{"UnderscoreExit", "_exit", 25, ExitedWith(4), false},
                                           EndingHandler{"UnderscoreExitTaller", "_exit", 30, ExitedWith(4), true},
                                           EndingHandler{"Reraise", "reraise", 25, KilledBy(SIGUSR1), true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

struct WorkerCase {
  const char* name;
  const char* how;  // what the program's worker does: wait, or exit
  int kill_with;    // the signal the test sends the worker
  std::string ended;
};
void PrintTo(const WorkerCase& c, std::ostream* os) { *os << c.name; }

class ForkedWorker : public ProgramSignals, public ::testing::WithParamInterface<WorkerCase> {};

// The worker shares the terminal, but it is the program's: however the worker ends,
// the program keeps its modes, its screen and its cursor.
TEST_P(ForkedWorker, LeavesTheProgramItsTerminal) {
  const WorkerCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch({"fork", c.how}));
  const pid_t worker = AwaitNumber("worker");
  ASSERT_GT(worker, 0) << Log();
  ScrollCount scrolled(t_);
  const std::vector<std::string> before = Rows(t_);
  const std::pair<int, int> cursor = t_.CursorPosition();
  ::kill(worker, c.kill_with);
  ASSERT_NO_FATAL_FAILURE(AwaitLogged(c.ended));
  t_.PumpFor(Duration(200));
  ExpectProgramModes(t_);
  EXPECT_EQ(Rows(t_), before) << t_.Dump();
  EXPECT_EQ(t_.CursorPosition(), cursor);
  EXPECT_EQ(scrolled.Lines(), 0);

  ASSERT_TRUE(t_.Send("q"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << t_.Dump();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  ExpectRestored(t_);
}

INSTANTIATE_TEST_SUITE_P(Fork, ForkedWorker,
                         ::testing::Values(WorkerCase{"KilledBySigterm", "wait", SIGTERM, "worker killed 15"},
                                           // A worker's write to a closed pipe.
                                           WorkerCase{"KilledBySigpipe", "wait", SIGPIPE, "worker killed 13"},
                                           // Its exit() ends the library's objects in the worker
                                           // too, and they must leave the terminal alone.
                                           WorkerCase{"Exits", "exit", SIGUSR2, "worker exited 5"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Asked to hear of a hang-up, the program hears of a SIGHUP from outside as one,
// with the terminal given back, and its code after the loop runs.
// The hang-up's SIGHUP came, the program heard of it and goes on with its own work:
// a second SIGHUP (the kernel sends one to the session leader and one to the
// foreground group) is the same hang-up and must not end it.
TEST_F(ProgramSignals, AnotherSighupAfterAReportedHangupIsTheSameHangup) {
  ASSERT_NO_FATAL_FAILURE(Launch({"hangup"}));
  t_.Kill(SIGHUP);
  ASSERT_NO_FATAL_FAILURE(AwaitLogged("hangup"));
  t_.Kill(SIGHUP);
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << t_.Dump();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  EXPECT_TRUE(Logged("after the hangup 7")) << Log();  // PAVOK_EVENT_HANGUP
}

TEST_F(ProgramSignals, AReportedHangupSignalReachesTheProgram) {
  ASSERT_NO_FATAL_FAILURE(Launch({"hangup"}));
  t_.Kill(SIGHUP);
  ASSERT_NO_FATAL_FAILURE(AwaitLogged("hangup"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << t_.Dump();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  EXPECT_FALSE(Logged("timeout")) << "a wait slept through the hang-up:\n" << Log();
  ExpectRestored(t_);
  auto [row, col] = t_.CursorPosition();
  EXPECT_GE(row, 25) << "cursor inside the frame";
  EXPECT_EQ(col, 1);
}

// Stopped under a shell: the terminal given back, and the shell's notice and prompt
// below the frame, not over it; after fg the program has the terminal again and
// draws its whole screen.
TEST_F(ProgramSignals, AStopLeavesTheShellBelowTheFrame) {
  StartOptions options = DemoOptions();
  options.argv = Options({"shell", PAVOKDEM_PATH}).argv;
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu(t_, options));
  const pid_t job = AwaitNumber("job");
  ASSERT_GT(job, 0) << Log();
  const std::vector<std::string> menu = Rows(t_);

  ::kill(job, SIGTSTP);
  ASSERT_NO_FATAL_FAILURE(AwaitLogged("stopped"));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.FindRow("$ ") > 0; }, kWait)) << t_.Dump();
  ExpectRestored(t_);
  const int notice = t_.FindRow("Stopped");
  ASSERT_GT(notice, 1) << t_.Dump();
  // Above the notice, the frame's last rows as they were: it scrolled up, whole.
  for (int above = 1; above < notice && above <= 23; ++above)
    EXPECT_EQ(t_.Text(notice - above, 1, 80), menu[25 - above]) << "row " << notice - above << ":\n" << t_.Dump();

  ASSERT_TRUE(t_.Send("fg\r"));
  ASSERT_NO_FATAL_FAILURE(AwaitLogged("continued"));
  ASSERT_TRUE(t_.WaitFor([&] { return Rows(t_) == menu && MenuReady(t_); }, kWait)) << t_.Dump();
  ExpectProgramModes(t_);
  ASSERT_TRUE(t_.Send("\x1b"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << t_.Dump();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe() << "\n" << Log();
  ExpectRestored(t_);
}

}  // namespace
}  // namespace pavok::e2e
