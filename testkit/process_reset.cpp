// SPDX-License-Identifier: MIT
#include "testkit/process_reset.h"

#include "pavok/internal.h"
#include "platform/runtime/platform_state.h"
#include "platform/terminal/tty.h"

namespace pavok::testing {

void ResetProcessState() {
  // The host goes first, while the parts it may use as it ends are still there.
  Platform().host.reset();
  Platform() = PlatformState{};
  Pavok = PavokCommon{0, 0, 0, 0};
  InRegs = Registers{};
  OutRegs = Registers{};
  ResetInstall = 0;
  SetHangupReported(false);
}

}  // namespace pavok::testing
