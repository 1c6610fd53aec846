// SPDX-License-Identifier: MIT
// The two hosts a program runs on outside tests.
#pragma once

#include <memory>

#include "platform/runtime/host.h"

namespace pavok {

// A host on the terminal of standard input and output; nullptr when its modes
// cannot be set.
std::unique_ptr<Host> OpenTerminalHost();

// A host that keeps the screen in memory and prints it at the end; its input comes
// from `in_fd` (-1: none).
std::unique_ptr<Host> OpenHeadlessHost(int in_fd);

}  // namespace pavok
