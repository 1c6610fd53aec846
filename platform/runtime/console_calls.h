// SPDX-License-Identifier: MIT
// The calls a program makes on the process's one console and keyboard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/console.h"

namespace pavok {

// As the console's own calls (platform/console/console.h), on the one screen.
void ClearScreen();
void SetColours(int fg, int bg);
void Locate(int row, int col);
void Write(std::string_view text);
void WriteLine(std::string_view text);
void WriteNumber(int n);

// An empty text when no key waits; one character for an ordinary key; code 0 and
// the scan code for an extended key. A poll point: the frame is shown and input
// taken in first.
std::string PollKey();

// The PC's shift flag byte (PavokShiftFlags) as of the latest key or mouse report
// taken in.
int ShiftFlags();

// What the console holds, for the platform and for tests.
const VideoMemory& ScreenMemory();
std::uint64_t ScreenChanges();
TextCursor CursorPosition();
std::uint8_t CurrentAttribute();
// Back to the start state: blank screen in 7 on 0, cursor at row 1, column 1.
void ResetConsole();

}  // namespace pavok
