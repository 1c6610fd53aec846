// SPDX-License-Identifier: MIT
#include "platform/runtime/console_calls.h"

#include "platform/runtime/host.h"
#include "platform/runtime/platform_state.h"
#include "platform/terminal/pc_keys.h"

namespace pavok {

void ClearScreen() { TheConsole().ClearScreen(); }
void SetColours(int fg, int bg) { TheConsole().SetColours(fg, bg); }
void Locate(int row, int col) { TheConsole().Locate(row, col); }
void Write(std::string_view text) { TheConsole().Write(text); }
void WriteLine(std::string_view text) { TheConsole().WriteLine(text); }
void WriteNumber(int n) { TheConsole().WriteNumber(n); }

std::string PollKey() {
  // The terminal mouse tells a program that watches it from one that reads keys only.
  if (TerminalMouseDriver* mouse = TerminalMouse()) mouse->KeyPolled();
  PollPoint(Keyboard().Empty());
  std::string key;
  Keyboard().Pop(key);
  return key;
}

int ShiftFlags() { return ShiftFlagsOf(Platform().modifiers); }

const VideoMemory& ScreenMemory() { return TheConsole().Memory(); }
std::uint64_t ScreenChanges() { return TheConsole().Changes(); }
TextCursor CursorPosition() { return TheConsole().Cursor(); }
std::uint8_t CurrentAttribute() { return TheConsole().CurrentAttribute(); }

// The change count goes on, so a host never takes the new screen for the old.
void ResetConsole() {
  TheConsole().SetColours(7, 0);
  TheConsole().ClearScreen();
}

}  // namespace pavok
