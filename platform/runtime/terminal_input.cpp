// SPDX-License-Identifier: MIT
#include "platform/runtime/terminal_input.h"

namespace pavok {

void ConfigureTerminalInput() {}

}  // namespace pavok
