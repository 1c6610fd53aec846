// SPDX-License-Identifier: MIT
#include "platform/runtime/platform_state.h"

namespace pavok {
namespace {

struct Router final : InputSink {
  void Key(std::string_view key, int modifiers) override {
    // A button still held when a key comes is taken as up (its release was lost).
    if (TerminalMouseDriver* mouse = TerminalMouse()) mouse->KeyTyped();
    PlatformState& platform = Platform();
    platform.modifiers = modifiers;
    const std::uint64_t order = platform.next_order++;
    if (!platform.keys.Push(key, order, modifiers)) return;
    platform.key_times.Add(order, MonotonicMs(), platform.keys.FrontOrder());
  }
  void Mouse(const MouseReport& report) override {
    if (TerminalMouseDriver* mouse = TerminalMouse()) mouse->Report(report);
    PlatformState& platform = Platform();
    platform.modifiers = report.modifiers;
    if (!platform.events_wanted) return;
    const PavokEvent event = platform.mouse_events.FromReport(report, MonotonicMs(), platform.click_interval_ms);
    if (event.type == PAVOK_EVENT_NONE) return;
    // Full only when nobody has taken events for a long while: the oldest makes room.
    if (!platform.events.Push(event, platform.next_order)) {
      platform.events.DropOldest();
      platform.events.Push(event, platform.next_order);
    }
    ++platform.next_order;
  }
};

}  // namespace

InputSink& InputRouter() {
  static Router router;  // holds nothing: it only routes
  return router;
}

PlatformState& Platform() {
  static PlatformState state;
  return state;
}

}  // namespace pavok
