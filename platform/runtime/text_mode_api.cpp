// SPDX-License-Identifier: MIT
// The PC's text modes for programs (PAVOKTRM.h): 80x25, 80x43, 80x50 and 40x25.
#include "PAVOKTRM.h"

#include "platform/console/video_memory.h"
#include "platform/runtime/platform_state.h"

extern "C" int PavokSetTextMode(int cols, int rows) {
  const pavok::ScreenSize size{rows, cols};
  return pavok::TheConsole().SetMode(size) ? 0 : -1;
}

extern "C" void PavokGetTextMode(int* cols, int* rows) {
  const pavok::ScreenSize size = pavok::TheConsole().Size();
  if (cols) *cols = size.cols;
  if (rows) *rows = size.rows;
}
