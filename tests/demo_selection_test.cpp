// SPDX-License-Identifier: MIT
// The selection loop: clicks against the box table, Tab and Shift-Tab, Enter, the
// row-25 messages and Esc.
#include <gtest/gtest.h>

#include "demo/pavokdem.h"
#include "demo_screen_test.h"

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
using pavok::testing::Release;
using pavok::testing::RowOf;
using pavok::testing::RunScript;
using pavok::testing::Step;

namespace texts = pavok::demo_texts;
using texts::kBadClick;
using texts::kBadKey;
using texts::kNothingSelected;

// After the start-up key: the case's inputs, each in passes of its own, then "after".
// Page 9 prints through a command interpreter that does nothing.
pavok::testing::Run RunOnMenu(const std::vector<Step>& inputs) {
  // Held in a named variable so that it lasts until RunScript returns. /bin/true ignores its
  // arguments and reports success, which lets page 9 finish without printing.
  demo_test::ScopedInterpreter quiet("/bin/true");
  // Apart puts three idle captures after each input, including the last, so "after" shows the
  // screen once the program has had time to act on it.
  return RunScript(Script({{Keys("x")}, Apart(inputs), {Capture("after")}}), &RunDemo);
}

// One sequence of mouse steps and its result. Coordinates are given as column, then row, both
// counted from 1.
struct ClickCase {
  const char* name;
  std::vector<Step> input;
  int page;  // 0: the menu stays, with the bad-click message
};

// Lets GoogleTest print the case by name; it has no readable form for the steps.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickOnMenu : public ::testing::TestWithParam<ClickCase> {};

// A press and its release may lie in different cells, and the press decides. Pressing at column 41
// and releasing at column 28 still opens page 2, while pressing at column 28 and releasing over
// box 5 opens nothing.
TEST_P(ClickOnMenu, OpensTheBoxUnderThePressCell) {
  const ClickCase& c = GetParam();
  const auto run = RunOnMenu(c.input);
  // Stops here if the program ended early, since `at` would throw for a capture that was not
  // taken.
  ASSERT_TRUE(run.captures.count("after")) << c.name;
  const auto& after = run.captures.at("after");

  if (c.page > 0) {
    EXPECT_EQ(RowOf(after, 4), Padded(texts::PageTitle(c.page))) << c.name;
    // Checked as well as the title to show that the page has been drawn down to its return line.
    // The text is a full row already and needs no padding.
    EXPECT_EQ(RowOf(after, 23), texts::kPageReturnLine) << c.name;
  } else {
    // Covers rows 3 to 24 only. Row 2 changes with the clock, and row 25 holds the message that is
    // compared next.
    EXPECT_TRUE(demo_test::MenuBodyShown(after)) << c.name;
    EXPECT_EQ(RowOf(after, 25), Padded(kBadClick)) << c.name;
    EXPECT_TRUE(demo_test::AttributesAre(after, {})) << c.name;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    BoxTable, ClickOnMenu,
    ::testing::Values(
        ClickCase{"box1_middle", {Click(16, 7)}, 1}, ClickCase{"box2_middle", {Click(41, 7)}, 2},
        ClickCase{"box3_middle", {Click(66, 7)}, 3}, ClickCase{"box4_middle", {Click(16, 12)}, 4},
        ClickCase{"box5_middle", {Click(40, 12)}, 5}, ClickCase{"box6_middle", {Click(66, 12)}, 6},
        ClickCase{"box7_middle", {Click(16, 17)}, 7}, ClickCase{"box8_middle", {Click(41, 17)}, 8},
        ClickCase{"box9_middle", {Click(66, 17)}, 9},
        // Corners: each box is 24 columns by 5 rows.
        ClickCase{"box1_top_left", {Click(4, 5)}, 1}, ClickCase{"box1_bottom_right", {Click(27, 9)}, 1},
        ClickCase{"box5_top_left", {Click(29, 10)}, 5}, ClickCase{"box5_bottom_right", {Click(52, 14)}, 5},
        ClickCase{"box9_top_left", {Click(54, 15)}, 9}, ClickCase{"box9_bottom_right", {Click(77, 19)}, 9},
        ClickCase{"box3_top_right", {Click(77, 5)}, 3}, ClickCase{"box7_bottom_left", {Click(4, 19)}, 7},
        // The two columns between the boxes.
        ClickCase{"column_28", {Click(28, 9)}, 0}, ClickCase{"column_53", {Click(53, 14)}, 0},
        ClickCase{"column_28_top", {Click(28, 5)}, 0}, ClickCase{"column_53_bottom", {Click(53, 19)}, 0},
        // The right button picks as the left does.
        ClickCase{"right_button_box6", {Click(66, 12, 2)}, 6},
        // Only the press cell counts.
        ClickCase{"press_box2_release_between", {Press(41, 7), Release(28, 7)}, 2},
        ClickCase{"press_between_release_box5", {Press(28, 12), Release(40, 12)}, 0},
        // The mouse window keeps the pointer on the boxes' rectangle.
        ClickCase{"clamped_top_left_to_box1", {Click(1, 1)}, 1},
        ClickCase{"clamped_bottom_right_to_box9", {Click(80, 25)}, 9}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
// clang-format on

// The box each Tab or Shift-Tab leaves highlighted, 0 for none.
struct CycleCase {
  const char* name;
  std::string key;
  // Entry i is the box lit after press i + 1. The eleven entries run through all nine boxes, the
  // state with none lit, and the first box again, so both the gap and the wrap-around are covered.
  std::vector<int> highlighted;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class HighlightCycle : public ::testing::TestWithParam<CycleCase> {};

// The key is sent once per step with a capture after each, and all captures are examined after the
// run. For Shift-Tab the first press lights box 9, the tenth lights none and the eleventh lights
// box 9 again.
TEST_P(HighlightCycle, MovesTheReverseVideoFromBoxToBox) {
  const CycleCase& c = GetParam();
  std::vector<Step> steps = {Keys("x")};
  for (std::size_t i = 0; i < c.highlighted.size(); ++i) {
    steps.push_back(Keys(c.key));
    steps.push_back(Capture("press " + std::to_string(i + 1)));
  }
  const auto run = RunScript(steps, &RunDemo);

  for (std::size_t i = 0; i < c.highlighted.size(); ++i) {
    // Must be built exactly as in the loop above, because the capture is looked up by this name.
    const std::string name = "press " + std::to_string(i + 1);
    const auto& screen = run.captures.at(name);
    const int box = c.highlighted[i];
    // For 0 the null pointer becomes an empty function, which AttributesAre reads as every cell in
    // normal video. For a box, its cells must be reversed and all others must not be.
    EXPECT_TRUE(demo_test::AttributesAre(screen, box ? BoxCells(box) : nullptr))
        << c.name << ", " << name << ": box " << box << " alone should be in reverse video";
    // Moving the highlight may change attributes only, so the characters must still match the menu
    // as built.
    EXPECT_TRUE(demo_test::MenuBodyShown(screen)) << c.name << ", " << name;
    EXPECT_EQ(RowOf(screen, 25), Padded("")) << c.name << ", " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, HighlightCycle,
                         ::testing::Values(CycleCase{"tab", "\t", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
                                           CycleCase{"shift_tab", "\x1b[Z", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Four Tabs light box 4, then a click lands at column 53, between box 5, which ends at column 52,
// and box 6, which begins at 54. The miss must clear the selection as well as show its message.
TEST(Selection, ClickBetweenBoxesTakesTheHighlightAway) {
  const auto run = RunScript(Script({{Keys("x"), Keys("\t\t\t\t"), Capture("box 4")},
                                     Apart({Click(53, 12)}),
                                     {Capture("clicked"), Keys("\r"), Capture("enter"), Keys("\t"), Capture("tab")}}),
                             &RunDemo);

  EXPECT_TRUE(demo_test::AttributesAre(run.captures.at("box 4"), BoxCells(4)));
  EXPECT_TRUE(demo_test::AttributesAre(run.captures.at("clicked"), {}));
  EXPECT_EQ(RowOf(run.captures.at("clicked"), 25), Padded(kBadClick));
  // Enter would open page 4 if only the colours had been reset and the selected box kept.
  EXPECT_EQ(RowOf(run.captures.at("enter"), 25), Padded(kNothingSelected));
  // Starting again at box 1, and not going on to box 5, confirms that the position was cleared.
  EXPECT_TRUE(demo_test::AttributesAre(run.captures.at("tab"), BoxCells(1)));
  EXPECT_TRUE(demo_test::MenuBodyShown(run.captures.at("tab")));
}

// The Tabs and Enter arrive as one string, so keys that are read together must still be handled
// one by one and in order.
TEST(Selection, EnterOpensTheHighlightedBox) {
  const auto run = RunOnMenu({Keys("\t\t\t\t\t\t\r")});
  EXPECT_EQ(RowOf(run.captures.at("after"), 4), Padded(texts::PageTitle(6)));
}

// A series of inputs and the text that row 25 must hold at the end. An empty text means that the
// last input left the row blank.
struct MessageCase {
  const char* name;
  std::vector<Step> input;
  std::string_view row25;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class MessageRow : public ::testing::TestWithParam<MessageCase> {};

// Inputs are kept in separate passes unless a case puts them in one string. "q\r" does so on
// purpose: the bad-key message from the first key must give way to the one for Enter.
TEST_P(MessageRow, ShowsTheMessageOfTheLastInputOnly) {
  const MessageCase& c = GetParam();
  const auto run = RunOnMenu(c.input);
  ASSERT_TRUE(run.captures.count("after")) << c.name;
  // The whole padded row is compared, so the tail of an earlier, longer message would be caught.
  EXPECT_EQ(RowOf(run.captures.at("after"), 25), Padded(c.row25)) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageRow,
    ::testing::Values(
        MessageCase{"click_between_boxes", {Click(28, 12)}, kBadClick},
        MessageCase{"enter_with_nothing_highlighted", {Keys("\r")}, kNothingSelected},
        MessageCase{"letter", {Keys("q")}, kBadKey},
        MessageCase{"space", {Keys(" ")}, kBadKey},
        MessageCase{"ctrl_c", {Keys("\x03")}, kBadKey},
        MessageCase{"arrow_key", {Keys("\x1b[A")}, kBadKey},
        MessageCase{"function_key", {Keys("\x1bOP")}, kBadKey},
        // Each input blanks the row before it is acted on.
        MessageCase{"long_message_then_short", {Click(53, 7), Keys("q")}, kBadKey},
        MessageCase{"message_then_tab", {Keys("q"), Keys("\t")}, ""},
        MessageCase{"message_then_shift_tab", {Click(28, 17), Keys("\x1b[Z")}, ""},
        MessageCase{"two_messages_in_one_read", {Keys("q\r")}, kNothingSelected},
        // A key the keyboard drops is no input: the message stays.
        MessageCase{"message_then_dropped_key", {Keys("q"), Keys("\x1b[1;5A")}, kBadKey}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
// clang-format on

TEST(Selection, EscWinsOverAClickOfTheSamePass) {
  // Press, release and Esc in one read: the pass that sees the click also reads Esc.
  const auto run = RunScript({Keys("x"), Keys("\x1b[<0;40;12M\x1b[<0;40;12m\x1b"), Capture("page 5")}, &RunDemo);

  // This alone is not enough, because the start-up cases also expect `ended` from a script that
  // merely runs out at the prompt. The zero count below ties the ending to Esc.
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exhausted_polls, 0) << "the program did not end on the scripted Esc";
  // Column 40, row 12 is in box 5, so the click by itself would have opened page 5 and the capture
  // would have been taken there.
  EXPECT_EQ(run.captures.count("page 5"), 0u) << "the click opened its page";
  // Row 12 runs through the middle row of boxes. Finding it blank shows that the menu was cleared
  // from the screen on the way out.
  EXPECT_EQ(RowOf(run.final, 12), Padded(""));
}

// "a" and Tab arrive together while page 1 is open. The "a" ends the page, and the Tab must stay
// queued for the menu and not be thrown away with it.
TEST(Selection, KeyTypedAheadOnAPageIsTheMenusFirstInput) {
  const auto run = RunScript(
      Script({{Keys("x")}, Apart({Click(16, 7)}), {Capture("page"), Keys("a\t")}, Idle(2), {Capture("menu")}}),
      &RunDemo);

  EXPECT_EQ(RowOf(run.captures.at("page"), 4), Padded(texts::PageTitle(1)));
  const auto& menu = run.captures.at("menu");
  EXPECT_TRUE(demo_test::MenuBodyShown(menu));
  // Box 1 is lit only if the Tab was read on the menu, since a return from a page leaves nothing
  // highlighted.
  EXPECT_TRUE(demo_test::AttributesAre(menu, BoxCells(1))) << "the Tab after the page's key was lost";
  EXPECT_EQ(RowOf(menu, 25), Padded(""));
}

}  // namespace
