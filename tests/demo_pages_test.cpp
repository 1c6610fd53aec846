// SPDX-License-Identifier: MIT
// The help pages: frame, texts, the wait for a key or click, and the printing page.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "demo/pavokdem.h"
#include "demo_screen_test.h"
#include "platform/runtime/system.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

using demo_test::Apart;
using demo_test::BoxCells;
using demo_test::Idle;
using demo_test::Padded;
using demo_test::Script;
using pavok::testing::Capture;
using pavok::testing::Click;
using pavok::testing::Keys;
using pavok::testing::Press;
using pavok::testing::ReadFile;
using pavok::testing::Release;
using pavok::testing::RowOf;
using pavok::testing::RunScript;
using pavok::testing::ScratchFolder;
using pavok::testing::Screen;

namespace texts = pavok::demo_texts;

// The date and time line as the menu table holds it, before any clock has been painted over it.
// Finding it in row 2 shows that the program has not yet started its wait on that page.
const std::string kPlaceholders(texts::MenuRow(texts::kClockRow));
// The scripted clock starts at 1989-03-24 12:00:00.
const std::string kClockAtStart = texts::ClockRow("03-24-1989", "12:00:00");

// A row whose wording is the page's own description: some text, within 79 columns.
const char* const kOwn = "<own>";

// One page's expectation. The number `n` does double duty: it is the count of Tabs that reaches
// the box, and the page that Enter then opens.
struct PageCase {
  const char* name;
  int n;
  // Index 0 is screen row 4 and index 17 is row 21, so each list needs exactly 18 entries, with ""
  // for a blank row. PageShown rejects any other length.
  std::vector<std::string> rows;  // rows 4 to 21
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter, so a failure names the page instead of dumping the struct's contents.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// What a page shows once its clock is painted. Row 2 is checked by the caller.
::testing::AssertionResult PageShown(const Screen& screen, const std::vector<std::string>& rows) {
  // The frame texts are compared without Padded, so each entry of kPageFrame has to be a complete
  // 80-column row already.
  for (const auto& [row, text] : texts::kPageFrame) {
    if (RowOf(screen, row) != text)
      return ::testing::AssertionFailure() << "frame row " << row << " is [" << RowOf(screen, row) << "]";
  }
  // This check has to come before the loop: rows 4 to 21 index `rows` from 0 to 17, and a shorter
  // list would be read past its end.
  if (rows.size() != 18) return ::testing::AssertionFailure() << "the expectation has " << rows.size() << " rows";
  for (int row = 4; row <= 21; ++row) {
    const std::string& want = rows[static_cast<std::size_t>(row - 4)];
    const std::string got = RowOf(screen, row);
    // `want` is a std::string, so this compares the characters and not the pointer. A row marked
    // kOwn has no fixed wording to match.
    if (want == kOwn) {
      // A description fails if the row is blank or if column 80 is in use. Looking at the last
      // byte is enough even for UTF-8, because a multi-byte character never ends in a space byte.
      if (got == Padded("") || got.back() != ' ')
        return ::testing::AssertionFailure()
               << "row " << row << " should hold a description within 79 columns: [" << got << "]";
    } else if (got != Padded(want)) {
      return ::testing::AssertionFailure()
             << "row " << row << " differs\n   got: [" << got << "]\n  want: [" << Padded(want) << "]";
    }
  }
  // Row 25 is where the menu writes its messages, so a text left there by the menu would show up
  // here.
  if (RowOf(screen, 25) != Padded("")) return ::testing::AssertionFailure() << "row 25 is not blank";
  return ::testing::AssertionSuccess();
}

// clang-format off
const std::vector<PageCase> kPages = {
    {"page1_PAVOKCOM", 1,
     {std::string(texts::PageTitle(1)),
      "",
      kOwn, kOwn,
      "",
      kOwn, kOwn,
      "",
      "   COMMON  SHARED /Pavok/ PavokComInt%, PavokComCsr%, PavokComPen%, PavokComRC%",
      "   DECLARE SUB   PavokCsr (CType%,Parm1%,Parm2%)",
      "   DECLARE SUB   PavokInt (Ck%,Buttons%)",
      "   DECLARE SUB   PavokKey (Mk%,PRow%,PCol%,RRow%,RCol%)",
      "   DECLARE SUB   PavokLoc (Row%,Col%)",
      "   DECLARE SUB   PavokPen (MPen%)",
      "   DECLARE SUB   PavokSet (Set%)",
      "   DECLARE SUB   PavokWin (ULRow%,ULCol%,LRRow%,LRCol%)",
      "", ""}},
    {"page2_PavokInt", 2,
     {std::string(texts::PageTitle(2)),
      "Usage    PavokInt Ck%,Buttons%",
      "",
      kOwn, kOwn, kOwn, kOwn, kOwn,
      "",
      kOwn, kOwn,
      "",
      "    PavokComRC% Errors:      -1  Unexpected error during Initilization",
      "", "", "", "", ""}},
    {"page3_PavokCsr", 3,
     {std::string(texts::PageTitle(3)),
      "Usage:   PavokCsr CType%,Parm1%,Parm2%",
      "",
      kOwn, kOwn, kOwn, kOwn, kOwn,
      "",
      "    PavokComRC% Errors:      -1  Mouse Not Installed",
      "                              1  Invalid Parameter 1 Value",
      "                              2  Invalid Parameter 2 Value",
      "", "", "", "", "", ""}},
    {"page4_PavokKey", 4,
     {std::string(texts::PageTitle(4)),
      "Usage:   PavokKey Mk%,PRow%,PCol%,RRow%,RCol%",
      "",
      kOwn, kOwn, kOwn, kOwn, kOwn, kOwn, kOwn,
      "",
      "    PavokComRC% Errors:      -1  Mouse Not Installed",
      "", "", "", "", "", ""}},
    {"page5_PavokLoc", 5,
     {std::string(texts::PageTitle(5)),
      "Usage:   PavokLoc Row%,Col%",
      "",
      kOwn, kOwn,
      "",
      "     PavokComRC% Errors:     -1  Mouse Not Installed",
      "                              1  Invalid Row Parameter",
      "                              2  Invalid Column Parameter",
      "", "", "", "", "", "", "", "", ""}},
    {"page6_PavokSet", 6,
     {std::string(texts::PageTitle(6)),
      "Usage:   PavokSet I%",
      "",
      kOwn, kOwn,
      "",
      kOwn, kOwn, kOwn,
      "",
      "    PavokComRC% Errors:      -1 Mouse Not Installed",
      "", "", "", "", "", "", ""}},
    {"page7_PavokWin", 7,
     {std::string(texts::PageTitle(7)),
      "Usage:   PavokWin ULRow%,ULCol%,LRRow%,LRCol%",
      "",
      kOwn, kOwn, kOwn, kOwn, kOwn,
      "",
      "     PavokComRC% Errors:     -1  Mouse Not Installed",
      "                              1  Invalid Upper/Left Row Parameter",
      "                              2  Invalid Upper/Left Column Parameter",
      "                              3  Invalid Lower/Right Row Parameter",
      "                              4  Invalid Lower/Right Column Parameter",
      "", "", "", ""}},
    {"page8_PavokPen", 8,
     {std::string(texts::PageTitle(8)),
      "Usage:   PavokPen I%",
      "",
      kOwn, kOwn, kOwn,
      "",
      kOwn, kOwn, kOwn, kOwn,
      "",
      "    PavokComRC% Errors:      -1 Mouse Not Installed",
      "", "", "", "", ""}},
};
// clang-format on

class HelpPage : public ::testing::TestWithParam<PageCase> {};

// The "x" answers the start-up prompt. For page 3 the next input is three Tabs and Enter in one
// string, which highlights box 3 and opens it. One capture is taken directly after that input and
// another after three idle captures, so the two sit on either side of the first clock painting.
TEST_P(HelpPage, ShowsItsTextsInTheFrameUntilAKey) {
  const PageCase& c = GetParam();
  // Tab n times and Enter opens page n.
  const auto run = RunScript(
      Script({{Keys("x"), Keys(std::string(static_cast<std::size_t>(c.n), '\t') + "\r"), Capture("first pass")},
              Idle(3),
              {Capture("page")}}),
      &RunDemo);
  const auto& page = run.captures.at("page");

  // The clock is painted by the page's first pass, not before.
  EXPECT_EQ(RowOf(run.captures.at("first pass"), 2), kPlaceholders) << c.name;
  // The time must still read 12:00:00 after the idle passes, because the scripted clock supplies
  // it and not the machine's.
  EXPECT_EQ(RowOf(page, 2), kClockAtStart) << c.name;
  EXPECT_TRUE(PageShown(page, c.rows)) << c.name;
  // The empty braces make an empty function, which AttributesAre takes as "no cell in reverse
  // video". The highlight that the Tabs put on the menu must therefore be gone from the page.
  EXPECT_TRUE(demo_test::AttributesAre(page, {})) << c.name;
  EXPECT_FALSE(page.mouse.visible) << c.name << ": the mouse cursor stays off on a page";
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Items, HelpPage, ::testing::ValuesIn(kPages),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Texts that must not carry the old descriptions of the routines.
TEST(HelpPageTexts, DescribeWhatTheRoutinesReturn) {
  // Joins the page's rows with line breaks. A phrase searched for below is therefore found only if
  // it stands whole within one row; rewrapping the text across two rows makes the positive checks
  // fail.
  auto page_text = [](int n) {
    std::string all;
    for (std::string_view row : pavokdem::PageText(n)) all += std::string(row) + "\n";
    return all;
  };
  const std::string key = page_text(4);
  // Button code 1 is the left button, so a text that gives 1 to the right one must not come back.
  // The next check pins the full wording, including 4 for the middle button.
  EXPECT_EQ(key.find("1 = right"), std::string::npos);
  EXPECT_NE(key.find("1 = left, 2 = right, 4 = middle"), std::string::npos) << key;
  const std::string init = page_text(2);
  // Page 2 must name the parameter with its quotes, and must not call the returned value a number
  // of buttons: the start-up tests show codes such as -1 and 0 that are no such count.
  EXPECT_NE(init.find("\"Button%\" is set to"), std::string::npos) << init;
  EXPECT_EQ(init.find("number of buttons"), std::string::npos) << init;
}

// Six Tabs and Enter open page 6, and Esc leaves it. On the menu Esc ends the program, so this
// checks that the page consumes the key itself and that the menu starts afresh.
TEST(HelpPageWait, EscReturnsToAMenuWithNothingHighlighted) {
  const auto run = RunScript(Script({{Keys("x")},
                                     Apart({Keys("\t\t\t\t\t\t\r")}),
                                     {Capture("page"), Keys("\x1b")},
                                     Idle(3),
                                     {Capture("menu"), Keys("\r"), Capture("enter"), Keys("\t"), Capture("tab")}}),
                             &RunDemo);

  EXPECT_EQ(RowOf(run.captures.at("page"), 4), Padded(texts::PageTitle(6)));
  // This must be an ASSERT: had the program ended, the later captures would not exist and `at`
  // would throw instead of giving this message.
  ASSERT_TRUE(run.captures.count("menu")) << "Esc on a page ended the program";
  EXPECT_TRUE(demo_test::MenuBodyShown(run.captures.at("menu")));
  EXPECT_TRUE(demo_test::AttributesAre(run.captures.at("menu"), {}));
  // Enter finds nothing selected, so box 6 was forgotten and not merely drawn without its
  // highlight.
  EXPECT_EQ(RowOf(run.captures.at("enter"), 25), Padded(texts::kNothingSelected));
  // The Tab goes to box 1. Had the old position been kept, it would have moved on from 6 to 7.
  EXPECT_TRUE(demo_test::AttributesAre(run.captures.at("tab"), BoxCells(1)));
}

// The first click, at column 41 and row 7, opens page 2. The button is then pressed and held
// across three idle captures, and the page must stay until the release.
TEST(HelpPageWait, HeldButtonReturnsOnlyWhenLetGo) {
  const auto run = RunScript(Script({{Keys("x")},
                                     Apart({Click(41, 7)}),
                                     {Press(40, 12), Capture("held")},
                                     Idle(3),
                                     {Capture("still held"), Release(40, 12)},
                                     Idle(3),
                                     {Capture("back")}}),
                             &RunDemo);

  const std::string title2 = Padded(texts::PageTitle(2));
  EXPECT_EQ(RowOf(run.captures.at("held"), 4), title2);
  EXPECT_EQ(RowOf(run.captures.at("still held"), 4), title2);
  // The click that ended the page is not used again on the menu.
  const auto& back = run.captures.at("back");
  // Column 40, row 12 lies inside box 5 on the menu. If the click were handed on, page 5 would be
  // showing here instead of the menu.
  EXPECT_TRUE(demo_test::MenuBodyShown(back));
  EXPECT_EQ(RowOf(back, 25), Padded(""));
}

// A command interpreter that writes its arguments, one run a line, beside itself.
class RecordingInterpreter {
 public:
  RecordingInterpreter() : script_(dir_.Path("command.sh")) {
    // One line with the number of arguments, then one line per argument.
    std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$0.log\"\nexit 0\n";
    // A file created through a stream has no execute permission, and the script needs it to be
    // started as a program.
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
  }
  std::string path() const { return script_.string(); }
  // The script appends to "$0.log", its own path with a suffix, so this name matches as long as
  // the script is started by the path that path() returns.
  std::string log() const { return ReadFile(script_.string() + ".log"); }

 private:
  // Must stay declared before `script_`: members are initialised in declaration order, and the
  // constructor builds the script's path from this folder.
  const ScratchFolder dir_{"pavokdem-page9"};
  const std::filesystem::path script_;
};

// Nine Tabs and Enter choose box 9, which runs the print commands. The recording script stands in
// for the command interpreter, so nothing reaches a printer.
TEST(PrintingPage, ShowsDoneAfterBothCommands) {
  RecordingInterpreter interpreter;
  demo_test::ScopedInterpreter comspec(interpreter.path());
  const auto run = RunScript(
      Script({{Keys("x"), Keys("\t\t\t\t\t\t\t\t\t\r"), Capture("done")}, Idle(3), {Capture("page")}}), &RunDemo);

  // Each run logs "2", then "/C", then the whole command on one line. The count proves that the
  // command with its redirection arrives as a single argument and is not split at the blanks.
  // Since the script appends, the log also fixes the order of the two runs.
  EXPECT_EQ(interpreter.log(),
            "2\n/C\nCOPY PAVOK.DOC PRN: > NUL\n"
            "2\n/C\nCOPY PAVOK.REG PRN: > NUL\n");
  // The clock is painted only once the wait begins, after "  Done ".
  EXPECT_EQ(RowOf(run.captures.at("done"), 2), kPlaceholders);
  // Starts from 18 blank rows and fills in the title and the message, so anything else between
  // rows 4 and 21 fails the comparison.
  std::vector<std::string> rows(18, "");
  rows[0] = texts::PageTitle(9);
  // Screen rows and columns count from 1. Subtracting the title's row gives the index into `rows`,
  // and kPrintedCol - 1 blanks put the text in its column.
  rows[texts::kPrintedRow - texts::kPageTitleRow] =
      std::string(texts::kPrintedCol - 1, ' ') + std::string(texts::kPrinted);
  EXPECT_TRUE(PageShown(run.captures.at("done"), rows));
  EXPECT_TRUE(PageShown(run.captures.at("page"), rows));
  EXPECT_EQ(RowOf(run.captures.at("page"), 2), kClockAtStart);
}

// With COMSPEC unset the bundled interpreter runs, and its printer can be a file:
// the documentation, then the registration form.
TEST(PrintingPage, BundledInterpreterPrintsBothFilesInOrder) {
  const ScratchFolder dir("pavok-print");
  const auto printer = dir.Path("printer.out");
  // The value is copied into a string because the pointer from getenv may no longer be valid after
  // the environment is changed. The optional keeps "not set" apart from "set but empty".
  const std::optional<std::string> saved_comspec =
      std::getenv("COMSPEC") ? std::optional<std::string>(std::getenv("COMSPEC")) : std::nullopt;
  unsetenv("COMSPEC");
  setenv("PAVOKCMD_PRINTER", printer.c_str(), 1);
  const auto cwd = std::filesystem::current_path();
  // The print commands name PAVOK.DOC and PAVOK.REG without a folder, so they are looked up in the
  // current directory. That setting belongs to the whole process and has to be put back
  // afterwards.
  std::filesystem::current_path(PAVOK_DOCS_DIR);

  pavok::testing::Options options;
  options.interpreter = PAVOKCMD_PATH;
  // "\x1b[Z" is Shift-Tab. With nothing highlighted it goes straight to box 9, so one key does the
  // work of nine Tabs.
  const auto run = RunScript({Keys("x"), Keys("\x1b[Z\r"), Capture("done")}, &RunDemo, options);

  // The directory and the environment are restored before the first ASSERT, which would leave the
  // test at once and pass the changed state on to later tests.
  std::filesystem::current_path(cwd);
  unsetenv("PAVOKCMD_PRINTER");
  if (saved_comspec) setenv("COMSPEC", saved_comspec->c_str(), 1);

  const std::string doc = ReadFile(std::filesystem::path(PAVOK_DOCS_DIR) / "PAVOK.DOC");
  const std::string reg = ReadFile(std::filesystem::path(PAVOK_DOCS_DIR) / "PAVOK.REG");
  // Without these two checks, a pair of empty files would match an empty printer file and the test
  // would prove nothing.
  ASSERT_FALSE(doc.empty());
  ASSERT_FALSE(reg.empty());
  // The comparison sits inside EXPECT_TRUE so that a failure prints the short message and not the
  // full contents of both files.
  EXPECT_TRUE(ReadFile(printer) == doc + reg) << "the printer file does not hold PAVOK.DOC then PAVOK.REG";
  ASSERT_EQ(run.captures.count("done"), 1u);
  EXPECT_EQ(RowOf(run.captures.at("done"), texts::kPrintedRow).substr(texts::kPrintedCol - 1, texts::kPrinted.size()),
            texts::kPrinted);
}

}  // namespace
