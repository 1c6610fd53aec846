// The two hosts a program runs on outside tests.
#pragma once

#include <memory>

#include "platform/runtime/host.h"

namespace pavok {

// A host on the terminal of standard input and output; nullptr when its modes
// cannot be set.
std::unique_ptr<Host> OpenTerminalHost();

// A host that keeps the screen in memory and prints it at the end.
std::unique_ptr<Host> OpenHeadlessHost();

}  // namespace pavok
