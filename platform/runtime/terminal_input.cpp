// SPDX-License-Identifier: MIT
#include "platform/runtime/terminal_input.h"

#include "platform/runtime/platform_state.h"
#include "platform/terminal/terminal_profile.h"

namespace pavok {

// Typed text comes in the locale's character set, as the renderer sends it.
void ConfigureTerminalInput() { Decoder().SetCharset(InputCharsetFor(TerminalCodeset())); }

}  // namespace pavok
