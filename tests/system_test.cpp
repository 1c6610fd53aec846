// The two ends of a program and the command interpreter's start, on a scripted run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/runtime/console_calls.h"
#include "platform/runtime/system.h"
#include "support/scoped_comspec.h"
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

void StopMidRow() {
  Locate(3, 70);
  Write("abc");
  FatalStop(200);
}

TEST(FatalStopTest, WritesOverTheScreenAndEndsWithStatusZero) {
  auto run = RunScript({}, &StopMidRow, {.terminal_mouse = false});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(RowOf(run.final, 3), std::string(69, ' ') + "abc" + std::string(8, ' '));
  // The leading line break leaves the rest of row 3 as it was.
  const std::string report = "Unprintable error in module PAVOKDEM at address 0000:00C8";
  EXPECT_EQ(RowOf(run.final, 4), report + std::string(80 - report.size(), ' '));
  EXPECT_EQ(run.final.cursor_row, 5);
  EXPECT_EQ(run.final.cursor_col, 1);
}

void StopAtTop() { FatalStop(7); }

TEST(FatalStopTest, WaitsForOneKeyOnlyOnTheTerminal) {
  // Not the terminal: no prompt anywhere, and the program ends right after the report.
  auto quiet = RunScript({Keys("x")}, &StopAtTop, {.terminal_mouse = false});
  ASSERT_TRUE(quiet.ended);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowOf(quiet.final, row).find("Hit any key"), std::string::npos) << row;
  EXPECT_EQ(quiet.final.cursor_row, 3);

  auto interactive = RunScript({Keys("x")}, &StopAtTop, {.terminal_mouse = false, .interactive = true});
  ASSERT_TRUE(interactive.ended);
  EXPECT_EQ(RowOf(interactive.final, 2).substr(0, 53), "Out of memory in module PAVOKDEM at address 0000:0007");
  EXPECT_EQ(RowOf(interactive.final, 4).substr(0, 31), "Hit any key to return to system");
  EXPECT_EQ(interactive.final.cursor_row, 5);
}

void RunMissingInterpreter() {
  RunCommand("COPY PAVOK.DOC PRN: > NUL");
  Write("not reached");
  EndProgram();
}

TEST(RunCommandTest, AnInterpreterThatCannotStartIsAFatalStop) {
  testing::ScopedComspec missing("/nonexistent/COMMAND.COM");
  auto run = RunScript({}, &RunMissingInterpreter, {.terminal_mouse = false});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(RowOf(run.final, 2).substr(0, 61),
            "Illegal function call in module PAVOKDEM at address 0000:0005");
  EXPECT_EQ(RowOf(run.final, 1).find("not reached"), std::string::npos);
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
  EXPECT_EQ(run.final.cursor_row, 2);
}

}  // namespace
}  // namespace pavok
