// SPDX-License-Identifier: MIT
// The PC's text modes for programs (PAVOKTRM.h): 80x25, 80x43, 80x50 and 40x25.
#include "PAVOKTRM.h"

#include "platform/console/video_memory.h"
#include "platform/mouse/virtual_screen.h"
#include "platform/runtime/platform_state.h"
#include "platform/terminal/tty.h"

extern "C" int PavokSetTextMode(int cols, int rows) {
  using namespace pavok;
  if (!TheConsole().SetMode(ScreenSize{rows, cols})) return -1;
  // The driver's virtual screen follows the mode, as the PC's drivers followed a
  // mode set: x 0-639 and y 0-399 in 80x50, x 0-319 in 40x25.
  if (TerminalMouseDriver* mouse = TerminalMouse()) mouse->SetScreen(VirtualScreenOf(cols, rows));
  SetScreenRows(rows);
  return 0;
}

extern "C" void PavokGetTextMode(int* cols, int* rows) {
  const pavok::ScreenSize size = pavok::TheConsole().Size();
  if (cols) *cols = size.cols;
  if (rows) *rows = size.rows;
}
