#include "demo/pavokdem.h"
#include "demo/state.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace pavokdem {

void RepaintClock(bool hide_cursor) {
  std::string date = pavok::DateText();
  std::string time = pavok::TimeText();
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

}  // namespace pavokdem
