// SPDX-License-Identifier: MIT
// PAVOKDEM: the demonstration program. Start-up report, then a cycle of menu,
// selection loop and help pages until Esc.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace pavokdem {

// Start-up, then the menu cycle. Never returns: Esc ends through EndProgram.
[[noreturn]] void RunDemo();

// The centred title, PavokInt and the mouse report, then a key. Ends the program
// when there is no mouse.
void StartUp();

// Builds the menu screen and runs the selection loop; returns the box picked (1-9).
int EnterMenu();
// Polls mouse, keyboard and clock on the built menu until a box is picked.
int SelectionLoop();
// Shows page n (1-9) and returns when a key or a click ends it.
void ShowHelpPage(int n);

// Box n (1-9), five rows, in the current colours.
void DrawBox(int n);
// The box whose rectangle holds the cell, 0 for none.
int BoxAt(int row, int col);
inline constexpr int BoxTop(int n) { return 5 + 5 * ((n - 1) / 3); }
inline constexpr int BoxLeft(int n) { return 4 + 25 * ((n - 1) % 3); }
inline constexpr int kBoxRows = 5;
inline constexpr int kBoxCols = 24;
// Box n's rows, code page 437 bytes, top row first.
const std::array<std::string, kBoxRows>& BoxRows(int n);

// The menu's 24 frame rows and the help page's frame row for row 1, 2, 3, 22, 23
// or 24; code page 437 bytes, 80 each.
const std::array<std::string, 24>& MenuFrameRows();
const std::string& PageFrameRow(int row);
inline constexpr std::array<int, 6> kPageFrameRowNumbers = {1, 2, 3, 22, 23, 24};

// The rows page n writes from row 4, one WriteLine each. Page 9 has its title only;
// the rest of it is the printing.
std::span<const std::string_view> PageText(int n);
inline constexpr std::string_view kPrintWorking = "Working";
inline constexpr std::string_view kPrintDone = "  Done ";
inline constexpr std::string_view kPrintDocCommand = "COPY PAVOK.DOC PRN: > NUL";
inline constexpr std::string_view kPrintRegCommand = "COPY PAVOK.REG PRN: > NUL";

// The start-up title lines, 43 characters each, before the carriage return.
extern const std::array<std::string_view, 4> kTitleLines;

// Library calls and their one error reaction.
inline constexpr std::string_view kPavokIntFailed = "returned by PavokInt.";
inline constexpr std::string_view kPavokSetFailed = "returned by PavokSet.";
inline constexpr std::string_view kPavokWinFailed = "returned by PavokWin.";
inline constexpr std::string_view kPavokKeyFailed = "returned by PavokKey.";
// "Error #", the result code and the message, from the cursor on; then fatal
// error 200.
[[noreturn]] void LibraryErrorStop(std::string_view message);
// The library-error stop when the last call left a non-zero result code.
void CheckResult(std::string_view message);
// PavokSet while there is a mouse.
void MouseCursor(int on);
// PavokWin to the nine boxes' rectangle while there is a mouse.
void LimitMouseToBoxes();
// PavokKey into Mk, PRow, PCol, RRow, RCol while there is a mouse.
void CaptureClick();
// Repaints the clock line when the date or time text changed; with
// `hide_cursor` the mouse cursor is off while it is painted.
void RepaintClock(bool hide_cursor);
// Empties the shown texts, so the next repaint paints the clock.
void ForgetShownClock();
// Polls the mouse, the keyboard and the clock until a click or a key (in Mk and
// KeyText). On the menu the mouse cursor is on while it waits and off while the
// clock is painted; on a page it stays off.
void WaitForClickOrKey(bool on_menu);

}  // namespace pavokdem

using pavokdem::RunDemo;
