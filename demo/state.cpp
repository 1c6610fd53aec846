// SPDX-License-Identifier: MIT
#include "demo/state.h"

namespace pavokdem {

// Gives the demo's shared variables their storage and one common reset, which RunDemo calls before
// StartUp and the menu cycle.
std::string KeyText;
std::int16_t Ck = 0, Buttons = 0;
std::int16_t Mk = 0, PRow = 0, PCol = 0, RRow = 0, RCol = 0;
int Selection = 0;
std::string ShownDate, ShownTime;

void ResetState() {
  KeyText.clear();
  Ck = Buttons = 0;
  Mk = PRow = PCol = RRow = RCol = 0;
  Selection = 0;
  ShownDate.clear();
  ShownTime.clear();
}

}  // namespace pavokdem
