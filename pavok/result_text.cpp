// SPDX-License-Identifier: MIT
// PavokComRC's values in words.
#include "PAVOKCOM.h"

// Turns a result code into fixed text; 1 to 4 give the position of the refused argument, as
// PavokLoc and PavokWin number them.
extern "C" const char* PavokResultText(int16_t code) {
  switch (code) {
    case 0: return "success";
    case -1: return "no mouse: PavokInt found none or was not called";
    case 1: return "parameter 1 out of range";
    case 2: return "parameter 2 out of range";
    case 3: return "parameter 3 out of range";
    case 4: return "parameter 4 out of range";
    default: return "unknown result code";
  }
}
