// SPDX-License-Identifier: MIT
// Item 9 on the real pavokdem: the two COPY commands through the command
// interpreter, when printing works, when it fails, and when no interpreter starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "e2e/demo_screens.h"
#include "e2e/demo_steps.h"
#include "e2e/pty_terminal.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace pavok::e2e {
namespace {

using testing::ReadFile;

namespace texts = demo_texts;

const std::string kDocsDir = PAVOK_DOCS_DIR;

// Page 9 once both files have gone to the printer, its clock painted.
bool Printed(const PtyTerminal& t) {
  return PageShows(t, texts::PageTitle(9)) &&
         t.Text(texts::kPrintedRow, texts::kPrintedCol, static_cast<int>(texts::kPrinted.size())) == texts::kPrinted &&
         ClockPainted(t);
}

class Printing : public ::testing::Test {
 protected:
  StartOptions Options() { return DemoOptions(); }
  // Starts the program, goes to the menu and opens item 9 with Shift-Tab and Enter.
  void OpenItem9(const StartOptions& options) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu(t_, options));
    ASSERT_TRUE(t_.Send("\x1b[Z\r"));
  }
  void EndWithEsc() {
    ASSERT_TRUE(t_.Send("\x1b"));
    auto status = t_.WaitExit(kWait);
    ASSERT_TRUE(status) << "Esc did not end the program:\n" << t_.Dump();
    EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  }

  testing::ScratchFolder temp_{"pavok-e2e"};
  PtyTerminal t_;
};

enum class Printer { kFile, kFileInMissingFolder, kSpoolerMissing };
enum class Folder { kDocs, kEmpty };

struct PrintCase {
  const char* name;
  Printer printer;
  Folder folder;
};
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class PrintItem : public Printing, public ::testing::WithParamInterface<PrintCase> {};

// However the copies go, the page ends with "  Done " over "Working", the terminal
// is back in the program's modes, and the page waits for a key as any other.
TEST_P(PrintItem, EndsWithDoneAndGoesOn) {
  const PrintCase& c = GetParam();
  const std::string printer_file = temp_.Path("printer.out").string();
  StartOptions options = Options();
  switch (c.printer) {
    case Printer::kFile: options.env.push_back({"PAVOKCMD_PRINTER", printer_file}); break;
    case Printer::kFileInMissingFolder:
      options.env.push_back({"PAVOKCMD_PRINTER", temp_.Path("missing/printer.out").string()});
      options.env.push_back({"PATH", temp_.Path().string()});
      break;
    case Printer::kSpoolerMissing:
      options.env.push_back({"PATH", temp_.Path().string()});  // no lp there
      break;
  }
  if (c.folder == Folder::kEmpty) {
    options.working_dir = temp_.Folder("cwd").string();
  }
  OpenItem9(options);
  ASSERT_TRUE(t_.WaitFor([&] { return Printed(t_); }, kWait)) << "no \"  Done \":\n" << t_.Dump();
  EXPECT_EQ(TrimRight(t_.Row(12)), std::string(38, ' ') + "Done") << "\"Working\" not covered exactly";
  // The commands ran with the terminal in its normal mode; now the program's are back.
  ExpectProgramModes(t_);

  if (c.printer == Printer::kFile) {
    std::string want = c.folder == Folder::kDocs ? ReadFile(kDocsDir + "/PAVOK.DOC") + ReadFile(kDocsDir + "/PAVOK.REG")
                                                 : std::string();
    std::string got = ReadFile(printer_file);
    EXPECT_EQ(got.size(), want.size()) << "the printer got the wrong bytes";
    EXPECT_TRUE(got == want) << "the printer got the wrong bytes";
  }
  ASSERT_TRUE(t_.Send("q"));
  ASSERT_TRUE(t_.WaitFor([&] { return MenuReady(t_); }, kWait)) << "the page's key did not return:\n" << t_.Dump();
  EndWithEsc();
}

INSTANTIATE_TEST_SUITE_P(Printers, PrintItem,
                         ::testing::Values(PrintCase{"ToAFile", Printer::kFile, Folder::kDocs},
                                           PrintCase{"ToAFileInAMissingFolder", Printer::kFileInMissingFolder,
                                                     Folder::kDocs},
                                           PrintCase{"NoSpooler", Printer::kSpoolerMissing, Folder::kDocs},
                                           PrintCase{"FilesMissing", Printer::kFile, Folder::kEmpty}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Keys typed while the commands run wait in the terminal. When the program then
// reads the first byte of an escape sequence and the rest is still waiting while it
// is busy, the Esc timeout must not turn that byte into the Esc key: nothing stood
// alone, the program just had not looked.
TEST_F(Printing, SequenceWaitingBehindABusySpellIsNotEsc) {
  const std::string slow = temp_.Path("slowcmd").string();
  {
    std::ofstream script(slow);
    script << "#!/bin/sh\nsleep 0.1\n";
  }
  std::filesystem::permissions(slow, std::filesystem::perms::owner_all);
  StartOptions options = Options();
  options.env.push_back({"COMSPEC", slow});
  options.raw_terminal = true;  // what is typed meanwhile is neither echoed nor edited
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu(t_, options));
  const PtyTerminal::InputMark menu = t_.MarkInput();
  ASSERT_TRUE(t_.Send("\x1b[Z\r"));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(texts::kPrintedRow, texts::kPrinting); }, kWait)) << t_.Dump();

  // Typed during the first printing: back to the menu, item 9 again, letters, and
  // an arrow key. The program takes in at most a keyboard queue's worth (256 keys)
  // at a time, so it reads up to the arrow's ESC and, busy with the second
  // printing, leaves the arrow's rest in the terminal.
  std::string typed = "q\x1b[Z\r" + std::string(250, 'x') + "\x1b";
  ASSERT_EQ(typed.size(), 256u);
  ASSERT_TRUE(t_.Send(typed + "[A"));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.InputTakenSince(menu) || !t_.Running(); }, kWait));
  ASSERT_TRUE(t_.Send("\t") || !t_.Running());
  EXPECT_TRUE(t_.WaitFor(
      [&] { return !t_.Running() || (MenuReady(t_) && TrimRight(t_.Row(25)).empty() && Inverted(t_.Cell(5, 4))); },
      kWait))
      << t_.Dump();
  ASSERT_TRUE(t_.Running()) << "ended by an Esc nobody typed: " << t_.Status()->Describe();
  EndWithEsc();
}

// Ctrl-C and Ctrl-\ typed while the commands run are the commands' own; once the
// program has the terminal back they are keys again, and none of them, however
// close to that moment, may end the program. A stream of them across the hand-back,
// many runs over.
TEST_F(Printing, InterruptKeysDuringTheCommandsNeverEndTheProgram) {
  const std::string slow = temp_.Path("slowcmd").string();
  {
    std::ofstream script(slow);
    script << "#!/bin/sh\nsleep 0.05\n";
  }
  std::filesystem::permissions(slow, std::filesystem::perms::owner_all);
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    PtyTerminal t;
    StartOptions options = Options();
    options.env.push_back({"COMSPEC", slow});
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu(t, options));
    ASSERT_TRUE(t.Send("\x1b[Z\r"));
    ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(texts::kPrintedRow, texts::kPrinting); }, kWait)) << t.Dump();
    // Keys and interrupts on until the program has the terminal back: the page with
    // "  Done ", or the menu that a key then brought.
    const auto back = [&] { return !t.Running() || Printed(t) || MenuReady(t); };
    const std::string stream[] = {"\x03", "q", "\x1c", "\x03\x03", "\x1c\x03"};
    const auto deadline = Clock::now() + kWait;
    for (int i = 0; !back() && Clock::now() < deadline; ++i)
      if (!t.Send(stream[i % 5])) break;
    for (int i = 0; i < 5 && t.Running(); ++i) ASSERT_TRUE(t.Send(stream[i]) || !t.Running());
    t.PumpFor(Duration(20));
    ASSERT_TRUE(t.Running()) << "ended by a key meant for the commands: " << t.Status()->Describe();
    ASSERT_TRUE(back()) << "the commands never ended:\n" << t.Dump();
    ExpectProgramModes(t);
    // Esc leaves the page, if the keys left it standing, and then the menu.
    ASSERT_TRUE(t.Send("\x1b"));
    ASSERT_TRUE(t.WaitFor([&] { return !t.Running() || (MenuReady(t) && TrimRight(t.Row(25)).empty()); }, kWait))
        << t.Dump();
    ASSERT_TRUE(t.Send("\x1b") || !t.Running());
    auto status = t.WaitExit(kWait);
    ASSERT_TRUE(status) << t.Dump();
    EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
    ExpectRestored(t);
  }
}

struct InterpreterCase {
  const char* name;
  std::string comspec;
};
void PrintTo(const InterpreterCase& c, std::ostream* os) { *os << c.name; }

class MissingInterpreter : public Printing, public ::testing::WithParamInterface<InterpreterCase> {};

// An interpreter that cannot be started is the fatal error 5; after its key wait
// the program ends with status 0 and the terminal restored.
TEST_P(MissingInterpreter, StopsWithIllegalFunctionCall) {
  StartOptions options = Options();
  options.env.push_back({"COMSPEC", GetParam().comspec});
  OpenItem9(options);
  ASSERT_TRUE(t_.WaitFor([&] { return t_.FindRow("Hit any key to return to system") > 0; }, kWait))
      << "no fatal-error report:\n"
      << t_.Dump();
  int row = t_.FindRow("Illegal function call in module PAVOKDEM at address ");
  ASSERT_GT(row, 12) << t_.Dump();
  EXPECT_TRUE(
      std::regex_match(TrimRight(t_.Row(row)),
                       std::regex("Illegal function call in module PAVOKDEM at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << "'" << t_.Row(row) << "'";
  EXPECT_TRUE(t_.RowContains(texts::kPrintedRow, texts::kPrinting)) << "the report must not clear the page";

  // Keys that come during the short pause are discarded, so keep offering one.
  std::optional<ExitStatus> status;
  for (int tries = 0; tries < 40 && !status; ++tries) {
    ASSERT_TRUE(t_.Send("q") || !t_.Running());
    status = t_.WaitExit(Duration(250));
  }
  ASSERT_TRUE(status) << "a key did not end the fatal stop:\n" << t_.Dump();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  ExpectRestored(t_);
}

INSTANTIATE_TEST_SUITE_P(Comspecs, MissingInterpreter,
                         ::testing::Values(InterpreterCase{"NoSuchFile", "/nonexistent/COMMAND.COM"},
                                           InterpreterCase{"AFolder", "/"},
                                           InterpreterCase{"NotAProgram", kDocsDir + "/PAVOK.DOC"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace pavok::e2e
