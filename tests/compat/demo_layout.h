// SPDX-License-Identifier: MIT
// What pavokdem shows, as a user reads it off the screen: texts, rows and the
// places of the frame and the nine boxes. Written out here rather than taken from
// the demo's sources, so the checks stay an independent witness.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace pavok::compat {

// Start-up report.
constexpr int kTitleRow = 2;
constexpr int kTitleCol = 19;
constexpr std::string_view kTitle = "Pavok - Mouse Control Interface Subroutines";
constexpr int kDriverRow = 7;
constexpr std::string_view kDriverFound = "Mouse Hardware and Driver are installed";
constexpr int kButtonsRow = 8;
constexpr std::string_view kTwoButtons = "    and it has the standard two buttons.";
constexpr int kPromptRow = 9;
constexpr std::string_view kPressAnyKey = "Press any key to continue.....";

// Menu.
constexpr int kClockRow = 2;
constexpr int kDateCol = 2;  // "mm-dd-yyyy" over the placeholder "mm/dd/yy" and two blanks
constexpr int kTimeCol = 72;
constexpr std::string_view kMenuHeading = "Pavok Demo Program - with Pavok Version 1.0 Routines";
constexpr int kMenuHelpRow = 22;
constexpr std::string_view kMenuHelp = "Use the Mouse (either button), or the Tab and Enter Key";
constexpr int kMessageRow = 25;
// The rectangle the mouse is confined to on the menu: the nine boxes.
constexpr int kMouseTop = 5, kMouseLeft = 4, kMouseBottom = 19, kMouseRight = 77;

// Help pages.
constexpr int kPageTitleRow = 4;
constexpr int kPageReturnRow = 23;
constexpr std::string_view kPageReturn = "Press any key to return to menu";
constexpr std::array<std::string_view, 9> kPageTitles = {
    "Item:    PAVOKCOM - Define Pavok Common and Subroutines",
    "Item:    PavokInt - Mouse Check and Initialization",
    "Item:    PavokCsr - Define Mouse Cursor for text",
    "Item:    PavokKey - Get Mouse Key and Positions",
    "Item:    PavokLoc - Set Mouse Cursor Position",
    "Item:    PavokSet - Toggle Mouse Cursor On and Off",
    "Item:    PavokWin - Define Window for Mouse Cursor movement",
    "Item:    PavokPen - Toggle Mouse / Light Pen Emulation On and Off",
    "Item:   Print Pavok Documentation and Registration Form",
};
// Page 9 when both files have gone to the printer.
constexpr int kPrintedRow = 12;
constexpr int kPrintedCol = 37;
constexpr std::string_view kPrinted = "  Done ";

// Box n (1-9): 24 columns by 5 rows.
struct BoxPlace {
  int top;
  int left;
};
constexpr int kBoxWidth = 24;
constexpr int kBoxHeight = 5;
constexpr BoxPlace BoxAt(int n) { return {5 + 5 * ((n - 1) / 3), 4 + 25 * ((n - 1) % 3)}; }
// The box holding a cell, 0 for none.
constexpr int BoxOf(int row, int col) {
  for (int n = 1; n <= 9; ++n) {
    BoxPlace b = BoxAt(n);
    if (row >= b.top && row < b.top + kBoxHeight && col >= b.left && col < b.left + kBoxWidth) return n;
  }
  return 0;
}

// The parts a line-drawing glyph can be.
enum class Shape { TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical, TeeRight, TeeLeft };

// A frame cell of the menu and the code page 437 glyph it shows.
struct FrameCell {
  int row;
  int col;
  Shape shape;
  std::string_view glyph;  // UTF-8
};

// Every line-drawing cell of the menu: the double frame with its two cross rules,
// and the single borders of the nine boxes.
std::vector<FrameCell> MenuFrameCells();

}  // namespace pavok::compat
