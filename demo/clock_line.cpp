// SPDX-License-Identifier: MIT
#include "demo/pavokdem.h"
#include "demo/state.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/console_calls.h"

namespace pavokdem {

// The date and the time come from one clock read, so a midnight cannot fall
// between them.
void RepaintClock(bool hide_cursor) {
  const pavok::LocalTime now = pavok::Now();
  std::string date = pavok::DateText(now);
  std::string time = pavok::TimeText(now);
  if (date == ShownDate && time == ShownTime) return;
  ShownDate = std::move(date);
  ShownTime = std::move(time);
  if (hide_cursor) MouseCursor(0);
  // The ten-character date covers the placeholder and the two blanks after it.
  pavok::Locate(2, 2);
  pavok::Write(ShownDate);
  pavok::Locate(2, 72);
  pavok::Write(ShownTime);
  if (hide_cursor) MouseCursor(1);
}

void ForgetShownClock() {
  ShownDate.clear();
  ShownTime.clear();
}

void WaitForClickOrKey(bool on_menu) {
  Mk = 0;
  KeyText.clear();
  if (on_menu) MouseCursor(1);
  while (Mk == 0 && KeyText.empty()) {
    CaptureClick();
    KeyText = pavok::PollKey();  // also in a pass where a click came
    RepaintClock(on_menu);
  }
  if (on_menu) MouseCursor(0);
}

}  // namespace pavokdem
