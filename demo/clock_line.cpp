#include "demo/pavokdem.h"
#include "demo/state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace pavokdem {

// The date and the time are two clock reads. A midnight between them would pair
// the old date with the new time, so the time is read again after the date, and the
// date again until the time stands still around it.
void RepaintClock(bool hide_cursor) {
  std::string time = pavok::TimeText();
  std::string date = pavok::DateText();
  for (std::string again; (again = pavok::TimeText()) != time; time = std::move(again)) date = pavok::DateText();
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
