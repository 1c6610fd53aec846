// SPDX-License-Identifier: MIT
// The same program as C++ (scan_codes.c).
#include "scan_codes.c"  // NOLINT(bugprone-suspicious-include)
