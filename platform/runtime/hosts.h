// SPDX-License-Identifier: MIT
// The two hosts a program runs on outside tests.
#pragma once

#include <memory>

#include "platform/runtime/host.h"

namespace pavok {

// A host on the terminal that `in_fd` reads and `out_fd` writes (standard input and
// output, or the controlling terminal opened once for both); nullptr when its modes
// cannot be set. `owned_fd`, when not -1, is the host's to close.
std::unique_ptr<Host> OpenTerminalHost(int in_fd, int out_fd, int owned_fd = -1);

// A host that keeps the screen in memory and prints it at the end; its input comes
// from `in_fd` (-1: none).
std::unique_ptr<Host> OpenHeadlessHost(int in_fd);

}  // namespace pavok
