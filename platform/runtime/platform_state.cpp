// SPDX-License-Identifier: MIT
#include "platform/runtime/platform_state.h"

#include "platform/terminal/tty.h"

namespace pavok {
namespace {

// The cell's size from the terminal's window size in pixels, rounded down: a window's
// border and scroll bar are fewer pixels than it has columns and rows.
CellPixels WindowCell() {
  CellPixels cell;
  CellPixelsOfWindow(cell.width, cell.height);
  return cell;
}

struct Router final : InputSink {
  void Key(std::string_view key, int modifiers) override {
    // A button still held when a key comes is taken as up (its release was lost).
    if (TerminalMouseDriver* mouse = TerminalMouse()) mouse->KeyTyped();
    PlatformState& platform = Platform();
    platform.modifiers = modifiers;
    platform.keys.Push(key, platform.next_order++, modifiers, MonotonicMs());
  }
  void Mouse(const MouseReport& sent) override {
    PlatformState& platform = Platform();
    // A change of size may be a change of font: the cell's pixels are taken again.
    if (platform.pixel_reports.On(TtyEntries()) && platform.resizes_seen != TtyResizes()) {
      platform.resizes_seen = TtyResizes();
      if (platform.pixel_reports.OnResize(WindowCell())) AskCellSize();
    }
    const MouseReport report = platform.pixel_reports.ToCells(sent, TtyEntries());
    AskPixelQuestions();
    if (TerminalMouseDriver* mouse = TerminalMouse()) mouse->Report(report);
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
  void Reply(const TerminalReply& reply) override {
    PlatformState& platform = Platform();
    if (platform.pixel_reports.OnReply(reply, TtyEntries(), WindowCell()) == PixelReports::Action::kAskForPixels) {
      platform.resizes_seen = TtyResizes();
      AskPixelReports();
    }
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
