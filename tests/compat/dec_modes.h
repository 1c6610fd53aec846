// SPDX-License-Identifier: MIT
// The DEC private modes (CSI ? n h / CSI ? n l) a program's output leaves set.
#pragma once

#include <map>
#include <string_view>

namespace pavok::compat {

// Mode number to on (h) or off (l), for every mode the output names, as its last
// mention left it.
std::map<int, bool> FinalDecModes(std::string_view output);

// The kitty keyboard protocol's flag sets the output pushed (CSI > flags u) and did
// not pop again (CSI < n u pops n, 1 without a number).
int KeyboardFlagsLeft(std::string_view output);

}  // namespace pavok::compat
