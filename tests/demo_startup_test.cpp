// SPDX-License-Identifier: MIT
// The start-up report: title, mouse check and the driver's button code.
#include <gtest/gtest.h>

#include <optional>

#include "demo/pavokdem.h"
#include "demo_screen_test.h"

namespace {

using demo_test::Padded;
using demo_test::ScreenRows;
using demo_test::StillMouse;
using pavok::testing::Capture;
using pavok::testing::Options;
using pavok::testing::RunScript;

namespace texts = pavok::demo_texts;

// The prompt with a two-button mouse; the other cases differ in rows 7 to 9.
const ScreenRows kTwoButtonPrompt = [] {
  ScreenRows rows;
  // Every row needs its 80 characters, blank ones too, because RowsAre rejects an expectation of
  // any other width.
  rows.fill(Padded(""));
  for (std::size_t i = 0; i < texts::kTitleLines.size(); ++i)
    rows[texts::kTitleRow - 1 + i] = Padded(texts::TitleRow(i));
  // Row constants count from 1 as on the screen, and the array counts from 0, which is why each
  // index is one less.
  rows[texts::kDriverRow - 1] = Padded(texts::kDriverFound);
  rows[texts::kButtonsRow - 1] = Padded(texts::kTwoButtons);
  rows[texts::kPromptRow - 1] = Padded(texts::kPressAnyKey);
  return rows;
}();

// A driver's answer and the line the program should print for it. The text is padded to a full row
// when it is compared.
struct StartupCase {
  const char* name;
  std::optional<std::int16_t> button_code;  // none: the terminal mouse driver
  std::string_view row8;
};

// Names the case in failure messages.
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

class StartupReport : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupReport, ShowsTheButtonCodeAndWaitsForAKey) {
  const StartupCase& c = GetParam();
  // Built for every case but attached only when the case has a code, so the fallback of -1 is
  // never asked for. It has to outlive RunScript, which is given its address.
  StillMouse mouse(c.button_code.value_or(-1));
  Options options;
  if (c.button_code) options.driver = &mouse;
  const auto run = RunScript({Capture("prompt")}, &RunDemo, options);

  ASSERT_TRUE(run.captures.count("prompt")) << c.name;
  // Copied from the two-button prompt so that only the button line differs from case to case.
  ScreenRows want = kTwoButtonPrompt;
  want[texts::kButtonsRow - 1] = Padded(c.row8);
  EXPECT_TRUE(demo_test::ScreenIs(run.captures.at("prompt"), want)) << c.name;
  EXPECT_TRUE(run.ended) << c.name;
}

INSTANTIATE_TEST_SUITE_P(ButtonCodes, StartupReport,
                         ::testing::Values(StartupCase{"terminal_mouse", std::nullopt, texts::kTwoButtons},
                                           StartupCase{"code_minus_1", -1, texts::kTwoButtons},
                                           StartupCase{"code_0", 0, texts::kMoreButtons},
                                           StartupCase{"code_3", 3, texts::kMouseSystems},
                                           // The number is written with a space before (none for a minus) and after it.
                                           StartupCase{"code_2", 2, "    has a return of  2  for buttons."},
                                           StartupCase{"code_minus_2", -2, "    has a return of -2  for buttons."},
                                           StartupCase{"code_5", 5, "    has a return of  5  for buttons."}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// With the terminal mouse off and no driver set, the check finds nothing. The program must then
// report this and end without asking for a key.
TEST(Startup, WithoutAMouseSaysSoAndEndsWithTheTitleOnScreen) {
  Options options;
  options.terminal_mouse = false;
  const auto run = RunScript({Capture("never")}, &RunDemo, options);

  EXPECT_TRUE(run.ended);
  // A missing mouse counts as a normal ending and not as an error status.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.captures.count("never"), 0u) << "the program waited for a key";
  // The title stays on the final screen. Only the driver line changes, and the button line and the
  // prompt stay blank.
  ScreenRows want = kTwoButtonPrompt;
  want[texts::kDriverRow - 1] = Padded(texts::kNoMouse);
  want[texts::kButtonsRow - 1] = Padded("");
  want[texts::kPromptRow - 1] = Padded("");
  EXPECT_TRUE(demo_test::ScreenIs(run.final, want));
}

TEST(Startup, CallsOnlyPavokIntAndChangesNoColours) {
  StillMouse mouse(-1);
  Options options;
  options.driver = &mouse;
  const auto run = RunScript({Capture("prompt")}, &RunDemo, options);
  const auto& prompt = run.captures.at("prompt");

  // The menu begins with PavokWin (functions 7 and 8): anything before it is start-up.
  ASSERT_GE(mouse.functions.size(), 3u);
  // Function 0 is the reset that asks for the mouse. Function 7 coming directly after it shows
  // that start-up makes a single driver call.
  EXPECT_EQ(mouse.functions[0], 0);
  EXPECT_EQ(mouse.functions[1], 7) << "start-up called the driver for more than PavokInt";
  EXPECT_TRUE(demo_test::AttributesAre(prompt, {}));
}

}  // namespace

// Clicks at the prompt are not read; many of them must neither hold up the key
// nor fill anything without bound.
TEST(Startup, ClicksAtThePromptDoNothingAndTheKeyStillContinues) {
  // Each round is a press and a release at column 40, row 12, 22 bytes together, so the prompt
  // faces 13,200 bytes of mouse reports before the key.
  std::string clicks;
  for (int i = 0; i < 600; ++i) clicks += "\x1b[<0;40;12M\x1b[<0;40;12m";
  const auto run = RunScript(
      {pavok::testing::Keys(clicks), Capture("after clicks"), pavok::testing::Keys("x"), Capture("menu")}, &RunDemo);
  ASSERT_EQ(run.captures.count("after clicks"), 1u);
  EXPECT_TRUE(demo_test::ScreenIs(run.captures.at("after clicks"), kTwoButtonPrompt));
  ASSERT_EQ(run.captures.count("menu"), 1u) << "the key after the clicks did not continue";
  // The border character takes three bytes in UTF-8, so substr(0, 3) is exactly the first column.
  // Seeing it in row 4 means that the menu has replaced the prompt.
  EXPECT_EQ(pavok::testing::RowOf(run.captures.at("menu"), 4).substr(0, 3), "║");
}
