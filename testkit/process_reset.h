// SPDX-License-Identifier: MIT
// One reset for everything the library and the platform keep between calls, so a
// test starts as a fresh process would and leaves nothing to the next one.
#pragma once

namespace pavok::testing {

// Ends and removes the host, removes every mouse driver, and puts the console,
// keyboard, decoder, clock, exit point and the library's common block and register
// records back to their start.
void ResetProcessState();

}  // namespace pavok::testing
