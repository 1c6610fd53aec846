// SPDX-License-Identifier: MIT
// The library's version, for programs that ask at run time.
#include "PAVOKDEF.h"

extern "C" const char* PavokVersion(void) { return PAVOK_VERSION_STRING; }
