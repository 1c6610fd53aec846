// SPDX-License-Identifier: MIT
#include "demo/pavokdem.h"
#include "demo/state.h"

namespace pavokdem {

// The menu and the pages take turns from here, so a page visit never nests inside
// the one before it: each returns before the next begins.
void RunDemo() {
  ResetState();
  StartUp();
  for (;;) ShowHelpPage(EnterMenu());
}

}  // namespace pavokdem
