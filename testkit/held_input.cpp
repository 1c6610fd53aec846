// SPDX-License-Identifier: MIT
#include "testkit/held_input.h"

#include <utility>

namespace pavok::kit {

bool HeldInput::Hold(std::string_view bytes) {
  held_.append(bytes);
  watch_decoder_.Feed(bytes);
  // Ends an unfinished sequence with this read, so a trailing ESC counts now.
  watch_decoder_.Expire();
  const bool esc = watch_.seen;
  watch_.seen = false;
  return esc;
}

std::string HeldInput::Release() {
  std::string held = std::move(held_);
  // Moving leaves the string's contents unspecified; this makes it empty.
  held_.clear();
  return held;
}

}  // namespace pavok::kit
