// SPDX-License-Identifier: MIT
// The input queues: room that holds the terminal's input up, the hard limit beyond
// it, and motion that coalesces only with the motion right before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/key_queue.h"
#include "platform/runtime/input_events.h"

namespace pavok {
namespace {

TEST(KeyQueue, RoomEndsAtItsCapacityAndKeysAreKeptToTheHardLimit) {
  KeyQueue keys;
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) ASSERT_TRUE(keys.Push("a", i));
  EXPECT_EQ(keys.Room(), 0u);
  for (std::size_t i = KeyQueue::kCapacity; i < KeyQueue::kHardCapacity; ++i) ASSERT_TRUE(keys.Push("b", i));
  EXPECT_EQ(keys.Room(), 0u);
  EXPECT_FALSE(keys.Push("c", KeyQueue::kHardCapacity));
  std::string key;
  ASSERT_TRUE(keys.Pop(key));
  EXPECT_EQ(key, "a");
  EXPECT_EQ(keys.Size(), KeyQueue::kHardCapacity - 1);
}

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
  ev.button = ev.buttons = PAVOK_BUTTON_LEFT;
  return ev;
}

std::string Describe(const OrderedEvent& e) {
  return std::to_string(e.event.type) + "@" + std::to_string(e.order) + " " + std::to_string(e.event.row) + "," +
         std::to_string(e.event.col);
}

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
      {"a press stays; the motion after it coalesces",
       {{Press(3, 3), 1}, {Motion(4, 4, PAVOK_BUTTON_LEFT), 2}, {Motion(5, 5, PAVOK_BUTTON_LEFT), 3}},
       {"2@1 3,3", "4@3 5,5"}},
  };
  for (const Case& c : cases) {
    EventQueue queue;
    for (const Push& p : c.pushes) ASSERT_TRUE(queue.Push(p.event, p.order)) << c.name;
    std::vector<std::string> got;
    for (OrderedEvent e; queue.Pop(e);) got.push_back(Describe(e));
    EXPECT_EQ(got, c.queued) << c.name;
  }
}

TEST(EventQueue, RoomEndsAtItsCapacityAndEventsAreKeptToTheHardLimit) {
  EventQueue queue;
  std::uint64_t order = 1;
  for (std::size_t i = 0; i < EventQueue::kCapacity; ++i) ASSERT_TRUE(queue.Push(Press(1, 1), order++));
  EXPECT_EQ(queue.Room(), 0u);
  for (std::size_t i = EventQueue::kCapacity; i < EventQueue::kHardCapacity; ++i)
    ASSERT_TRUE(queue.Push(Press(1, 1), order++));
  EXPECT_FALSE(queue.Push(Press(1, 1), order++));
  // A motion that coalesces always fits.
  EventQueue moving;
  for (std::size_t i = 0; i + 1 < EventQueue::kHardCapacity; ++i) ASSERT_TRUE(moving.Push(Press(1, 1), i + 1));
  ASSERT_TRUE(moving.Push(Motion(2, 2), EventQueue::kHardCapacity));
  EXPECT_TRUE(moving.Push(Motion(3, 3), EventQueue::kHardCapacity + 1));
}

}  // namespace
}  // namespace pavok
