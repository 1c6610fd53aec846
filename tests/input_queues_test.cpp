// SPDX-License-Identifier: MIT
// The input queues: room that holds the terminal's input up, the hard limit beyond
// it, and motion that coalesces only with the motion right before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PAVOKKEY.h"
#include "platform/console/key_queue.h"
#include "platform/runtime/input_events.h"

namespace pavok {
namespace {

// Two limits are probed with three texts: "a" fills the queue to kCapacity, "b" runs on to
// kHardCapacity, and "c" is the one key Push must refuse. Popping "a" first then shows that the
// refusal did not evict the oldest key.
TEST(KeyQueue, RoomEndsAtItsCapacityAndKeysAreKeptToTheHardLimit) {
  KeyQueue keys;
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) ASSERT_TRUE(keys.Push("a", i));
  EXPECT_EQ(keys.Room(), 0u);
  for (std::size_t i = KeyQueue::kCapacity; i < KeyQueue::kHardCapacity; ++i) ASSERT_TRUE(keys.Push("b", i));
  // Between the two limits Room() has to stay at zero; a bare capacity minus size would drop below
  // it here.
  EXPECT_EQ(keys.Room(), 0u);
  EXPECT_FALSE(keys.Push("c", KeyQueue::kHardCapacity));
  std::string key;
  ASSERT_TRUE(keys.Pop(key));
  EXPECT_EQ(key, "a");
  EXPECT_EQ(keys.Size(), KeyQueue::kHardCapacity - 1);
}

// The value-initialised event leaves `button` at zero, since motion changes no button; `buttons`
// is the mask of those held during the move.
PavokEvent Motion(int row, int col, int buttons = 0) {
  PavokEvent ev{};
  ev.type = PAVOK_EVENT_MOTION;
  ev.row = row;
  ev.col = col;
  ev.buttons = buttons;
  return ev;
}
PavokEvent Press(int row, int col) {
  PavokEvent ev{};
  ev.type = PAVOK_EVENT_PRESS;
  ev.row = row;
  ev.col = col;
  // A press fills both fields: the button that went down and the held mask, which now contains it.
  ev.button = ev.buttons = PAVOK_BUTTON_LEFT;
  return ev;
}

PavokEvent WithModifiers(PavokEvent ev, int modifiers) {
  ev.modifiers = modifiers;
  return ev;
}

// Gives type@order row,col, so Motion(7, 7) queued with order 3 reads "4@3 7,7". Buttons and
// modifiers are left out, which is why the cases below give their events different positions.
std::string Describe(const OrderedEvent& e) {
  return std::to_string(e.event.type) + "@" + std::to_string(e.order) + " " + std::to_string(e.event.row) + "," +
         std::to_string(e.event.col);
}

// The queue sees only mouse events, so a gap in the order numbers is its sign that other input
// came between. Orders 1, 2, 3 merge step by step, because the merged event takes the newer order
// and 3 still follows directly on 2; orders 1 and 3 stay apart.
TEST(EventQueue, MotionCoalescesOnlyWithTheMotionRightBeforeIt) {
  struct Push {
    PavokEvent event;
    std::uint64_t order;
  };
  struct Case {
    const char* name;
    std::vector<Push> pushes;
    std::vector<std::string> queued;
  };
  const Case cases[] = {
      {"motion after motion takes its place and its order",
       {{Motion(5, 5), 1}, {Motion(9, 9), 2}, {Motion(7, 7), 3}},
       {"4@3 7,7"}},
      {"a key between (order 2 taken by it) keeps both",
       {{Motion(5, 5), 1}, {Motion(9, 9), 3}},
       {"4@1 5,5", "4@3 9,9"}},
      {"a size change between does too", {{Motion(5, 5), 4}, {Motion(9, 9), 6}}, {"4@4 5,5", "4@6 9,9"}},
      {"motion with other buttons held does not coalesce",
       {{Motion(5, 5), 1}, {Motion(6, 6, PAVOK_BUTTON_LEFT), 2}},
       {"4@1 5,5", "4@2 6,6"}},
      {"motion with other modifiers held does not coalesce",
       {{Motion(5, 5), 1}, {WithModifiers(Motion(6, 6), PAVOK_MOD_SHIFT), 2}},
       {"4@1 5,5", "4@2 6,6"}},
      {"a press stays; the motion after it coalesces",
       {{Press(3, 3), 1}, {Motion(4, 4, PAVOK_BUTTON_LEFT), 2}, {Motion(5, 5, PAVOK_BUTTON_LEFT), 3}},
       {"2@1 3,3", "4@3 5,5"}},
  };
  for (const Case& c : cases) {
    EventQueue queue;
    for (const Push& p : c.pushes) ASSERT_TRUE(queue.Push(p.event, p.order)) << c.name;
    std::vector<std::string> got;
    // Draining until Pop fails makes a surplus or missing event show up as a difference in list
    // length.
    for (OrderedEvent e; queue.Pop(e);) got.push_back(Describe(e));
    EXPECT_EQ(got, c.queued) << c.name;
  }
}

TEST(EventQueue, RoomEndsAtItsCapacityAndEventsAreKeptToTheHardLimit) {
  EventQueue queue;
  std::uint64_t order = 1;
  // Presses fill the queue because they never merge; successive motions would collapse into one
  // slot and never reach a limit.
  for (std::size_t i = 0; i < EventQueue::kCapacity; ++i) ASSERT_TRUE(queue.Push(Press(1, 1), order++));
  EXPECT_EQ(queue.Room(), 0u);
  for (std::size_t i = EventQueue::kCapacity; i < EventQueue::kHardCapacity; ++i)
    ASSERT_TRUE(queue.Push(Press(1, 1), order++));
  EXPECT_FALSE(queue.Push(Press(1, 1), order++));
  // A motion that coalesces always fits.
  EventQueue moving;
  // This stops one short of the hard limit, with orders 1 to kHardCapacity - 1. The first motion
  // takes the last slot, and the second, one order later, replaces it without needing another.
  for (std::size_t i = 0; i + 1 < EventQueue::kHardCapacity; ++i) ASSERT_TRUE(moving.Push(Press(1, 1), i + 1));
  ASSERT_TRUE(moving.Push(Motion(2, 2), EventQueue::kHardCapacity));
  EXPECT_TRUE(moving.Push(Motion(3, 3), EventQueue::kHardCapacity + 1));
}

// Every report has the same cell, so a moved pointer cannot be the reason a click count restarts.
MouseReport Report(MouseReport::Action action, MouseReport::Button button, int modifiers = 0) {
  MouseReport report;
  report.action = action;
  report.button = button;
  report.row = 4;
  report.col = 9;
  report.modifiers = modifiers;
  return report;
}

std::string Describe(const PavokEvent& ev) {
  return std::to_string(ev.type) + " button " + std::to_string(ev.button) + " held " + std::to_string(ev.buttons) +
         " mods " + std::to_string(ev.modifiers) + " clicks " + std::to_string(ev.clicks) + " wheel " +
         std::to_string(ev.wheel) + "," + std::to_string(ev.hwheel) + " at " + std::to_string(ev.time_ms);
}

// What each report makes, with the buttons held kept from one to the next and the
// time of each given as it was read.
TEST(MouseEvents, ReportsBecomeEventsWithTheirModifiersTimesClicksAndSideButtons) {
  using A = MouseReport::Action;
  using B = MouseReport::Button;
  MouseReport hwheel = Report(A::Wheel, B::None, PAVOK_MOD_ALT);
  hwheel.hwheel = -1;
  MouseReport wheel = Report(A::Wheel, B::None);
  wheel.wheel = 1;
  struct Step {
    MouseReport report;
    std::int64_t time_ms;
    std::string event;
  };
  // The steps depend on their sequence, as one MouseEvents carries the held buttons and the last
  // press through them. Fourth (8) and then Fifth (16) give held 24, and the release without a
  // name reports that 24 as its button and leaves 0 held.
  const Step steps[] = {
      {Report(A::Press, B::Left, PAVOK_MOD_SHIFT | PAVOK_MOD_CTRL), 100,
       "2 button 1 held 1 mods 5 clicks 1 wheel 0,0 at 100"},
      {Report(A::Release, B::Left), 150, "3 button 1 held 0 mods 0 clicks 0 wheel 0,0 at 150"},
      {Report(A::Press, B::Left), 300, "2 button 1 held 1 mods 0 clicks 2 wheel 0,0 at 300"},
      {Report(A::Release, B::Left), 310, "3 button 1 held 0 mods 0 clicks 0 wheel 0,0 at 310"},
      {Report(A::Press, B::Fourth), 320, "2 button 8 held 8 mods 0 clicks 1 wheel 0,0 at 320"},
      {Report(A::Motion, B::Fourth), 330, "4 button 0 held 8 mods 0 clicks 0 wheel 0,0 at 330"},
      {Report(A::Press, B::Fifth), 340, "2 button 16 held 24 mods 0 clicks 1 wheel 0,0 at 340"},
      // The legacy release names no button: all of them came up.
      {Report(A::Release, B::None), 350, "3 button 24 held 0 mods 0 clicks 0 wheel 0,0 at 350"},
      {hwheel, 360, "5 button 0 held 0 mods 2 clicks 0 wheel 0,-1 at 360"},
      {wheel, 370, "5 button 0 held 0 mods 0 clicks 0 wheel 1,0 at 370"},
      // Beyond the interval of the press before.
      {Report(A::Press, B::Fifth), 900, "2 button 16 held 16 mods 0 clicks 1 wheel 0,0 at 900"},
  };
  MouseEvents events;
  // The 500 is the longest gap in milliseconds for a repeated click. Left at 100 and 300 counts 2;
  // Fourth at 320 starts again at 1 as another button; Fifth at 340 and 900 is 560 apart, so it
  // counts 1.
  for (const Step& step : steps) EXPECT_EQ(Describe(events.FromReport(step.report, step.time_ms, 500)), step.event);
}

// Each key keeps its own time and modifiers, however the keys before it were taken
// (PavokPollKey takes them without).
TEST(KeyQueueTimes, EachKeyGetsItsOwnTimeAndThoseTakenElsewhereAreDropped) {
  KeyQueue keys;
  // The arguments are text, order, modifiers and time.
  keys.Push("a", 1, 0, 10);
  keys.Push("b", 2, PAVOK_MOD_ALT, 20);
  keys.Push("c", 4, 0, 40);
  std::string text;
  ASSERT_TRUE(keys.Pop(text));  // key 1 was taken by PavokPollKey
  // Starting from -1, a value no key here carries, exposes a Pop that leaves its outputs
  // unwritten.
  int modifiers = -1;
  std::int64_t time_ms = -1;
  ASSERT_TRUE(keys.Pop(text, &modifiers, &time_ms));
  EXPECT_EQ(text, "b");
  EXPECT_EQ(time_ms, 20);
  EXPECT_EQ(modifiers, PAVOK_MOD_ALT);
  ASSERT_TRUE(keys.Pop(text, &modifiers, &time_ms));
  EXPECT_EQ(time_ms, 40);
  EXPECT_EQ(modifiers, 0);
  EXPECT_FALSE(keys.Pop(text, &modifiers, &time_ms));
  // A key queued after the queue emptied has its own time, not an old one.
  keys.Push("d", 9, 0, 90);
  // A null pointer skips an output the caller does not want.
  ASSERT_TRUE(keys.Pop(text, nullptr, &time_ms));
  EXPECT_EQ(time_ms, 90);
}

}  // namespace
}  // namespace pavok
