// SPDX-License-Identifier: MIT
// The two ends of a program and the command interpreter's start, on a scripted run.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/runtime/console_calls.h"
#include "platform/runtime/system.h"
#include "support/read_file.h"
#include "support/scoped_interpreter.h"
#include "support/scratch_folder.h"
#include "support/script_host.h"

namespace pavok {
namespace {

using testing::Keys;
using testing::RowOf;
using testing::RunScript;

struct ReportCase {
  int code;
  const char* text;
};

// The error code comes back as the offset in four hex digits: 200 is 00C8 and 99 is 0063. Codes
// without a message of their own share the same wording.
TEST(FatalReportTest, IsExactForEveryCode) {
  const ReportCase cases[] = {
      {5, "\rIllegal function call in module PAVOKDEM at address 0000:0005\r"},
      {7, "\rOut of memory in module PAVOKDEM at address 0000:0007\r"},
      {200, "\rUnprintable error in module PAVOKDEM at address 0000:00C8\r"},
      {99, "\rUnprintable error in module PAVOKDEM at address 0000:0063\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(FatalReport(c.code), c.text);
  }
}

// Leaves the cursor in the middle of row 3, so the test can tell whether the report starts on a
// fresh row.
void StopMidRow() {
  Locate(3, 70);
  Write("abc");
  FatalStop(200);
}

TEST(FatalStopTest, WritesOverTheScreenAndEndsWithStatusZero) {
  auto run = RunScript({}, &StopMidRow, {.terminal_mouse = false});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  // 69 blanks, three letters and 8 blanks make the full 80 columns, so anything the report wrote
  // on this row would show.
  EXPECT_EQ(RowOf(run.final, 3), std::string(69, ' ') + "abc" + std::string(8, ' '));
  // The leading line break leaves the rest of row 3 as it was.
  const std::string report = "Unprintable error in module PAVOKDEM at address 0000:00C8";
  EXPECT_EQ(RowOf(run.final, 4), report + std::string(80 - report.size(), ' '));
  // The report's trailing line break moves the cursor from row 4 to the start of row 5.
  EXPECT_EQ(run.final.cursor_row, 5);
  EXPECT_EQ(run.final.cursor_col, 1);
}

void StopAtTop() { FatalStop(7); }

TEST(FatalStopTest, WaitsForOneKeyOnlyOnTheTerminal) {
  // Not the terminal: no prompt anywhere, and the program ends right after the report.
  auto quiet = RunScript({Keys("x")}, &StopAtTop, {.terminal_mouse = false});
  ASSERT_TRUE(quiet.ended);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowOf(quiet.final, row).find("Hit any key"), std::string::npos) << row;
  // The leading line break puts the report on row 2 and the trailing one leaves the cursor on row
  // 3.
  EXPECT_EQ(quiet.final.cursor_row, 3);

  auto interactive = RunScript({Keys("x")}, &StopAtTop, {.terminal_mouse = false, .interactive = true});
  ASSERT_TRUE(interactive.ended);
  EXPECT_EQ(RowOf(interactive.final, 2).substr(0, 53), "Out of memory in module PAVOKDEM at address 0000:0007");
  EXPECT_EQ(RowOf(interactive.final, 4).substr(0, 31), "Hit any key to return to system");
  EXPECT_EQ(interactive.final.cursor_row, 5);
}

// The text after RunCommand would show if the call came back instead of stopping the program.
void RunMissingInterpreter() {
  RunCommand("COPY PAVOK.DOC PRN: > NUL");
  Write("not reached");
  EndProgram();
}

TEST(RunCommandTest, AnInterpreterThatCannotStartIsAFatalStop) {
  testing::ScopedInterpreter missing("/nonexistent/COMMAND.COM");
  auto run = RunScript({}, &RunMissingInterpreter, {.terminal_mouse = false});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  // Failing to start the interpreter ends as error 5, hence the offset 0005 and the message for
  // that code.
  EXPECT_EQ(RowOf(run.final, 2).substr(0, 61), "Illegal function call in module PAVOKDEM at address 0000:0005");
  EXPECT_EQ(RowOf(run.final, 1).find("not reached"), std::string::npos);
}

// An environment variable set, or unset, for the length of a test.
class ScopedEnv {
 public:
  // The old value is copied before setenv or unsetenv can invalidate the pointer from getenv. An
  // empty optional means the variable was unset, which the destructor restores as unset, not as an
  // empty string. The name is kept as a pointer and must outlive the object; the tests pass
  // literals.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }
  // A copy would restore the variable twice.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

using pavok::testing::ReadFile;

// RunScript takes a plain function pointer, which cannot capture anything, so the command line
// reaches RunPrintLine through this variable. It must be set before the run.
std::string print_line;

void RunPrintLine() {
  RunCommand(print_line);
  EndProgram();
}

// A program that ignores SIGCHLD would hand that to the interpreter, which then
// could not see lp's end and would call a good printout a failure. The program's
// own setting is its own again afterwards.
TEST(RunCommandTest, InterpreterSeesItsChildrenWhenTheProgramIgnoresSigchld) {
  namespace fs = std::filesystem;
  const testing::ScratchFolder scratch("pavok-run");
  const fs::path& root = scratch.Path();
  fs::create_directory(root / "bin");
  const fs::path lp = root / "bin" / "lp";
  std::ofstream(lp) << "#!/bin/sh\n"
                    << "printf '%s\\n' \"$@\" > '" << (root / "lp.args").string() << "'\n";
  fs::permissions(lp, fs::perms::owner_all);
  std::ofstream(root / "a.txt") << "page\n";

  testing::ScopedInterpreter interpreter(PAVOKCMD_PATH);
  // The scratch folder comes first, so the recording lp is found before an installed one.
  ScopedEnv path("PATH", (root / "bin").string() + ":/usr/bin:/bin");
  // Unset, so that a printer chosen in the tester's own environment cannot change the arguments.
  ScopedEnv printer("PAVOKCMD_PRINTER", std::nullopt);
  print_line = "COPY \"" + (root / "a.txt").string() + "\" PRN > \"" + (root / "out.txt").string() + "\"";

  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGCHLD, &ignored, &previous), 0);
  auto run = RunScript({}, &RunPrintLine, {.terminal_mouse = false});
  struct sigaction after {};
  // Puts the test process's own handling back and, in the same call, reads what the run left
  // behind. This comes before the expectations, so later tests start with the former setting.
  sigaction(SIGCHLD, &previous, &after);

  EXPECT_TRUE(run.ended);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  EXPECT_EQ(ReadFile(root / "out.txt"), "        1 file(s) copied\n");
  EXPECT_EQ(ReadFile(root / "lp.args"), "-s\n--\n" + (root / "a.txt").string() + "\n");
}

void EndAfterText() {
  WriteLine("still here");
  EndProgram();
}

TEST(EndProgramTest, LeavesTheScreenAsItIs) {
  auto run = RunScript({}, &EndAfterText, {.terminal_mouse = false});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(RowOf(run.final, 1).substr(0, 10), "still here");
  // WriteLine's line break is the last thing to move the cursor; ending the program adds none.
  EXPECT_EQ(run.final.cursor_row, 2);
}

}  // namespace
}  // namespace pavok
