// SPDX-License-Identifier: MIT
// What pavokdem shows, as a user reads it off the screen: the start-up report, the
// menu, the help pages' frame and titles, the messages, and the rows, columns and
// boxes where they stand. Written out here rather than taken from the demo's
// sources, so every test of a screen stays an independent witness; the demo's
// screen tests, the end-to-end tests and the compat reader's checks all read this
// one table. Header only: the end-to-end and compat binaries link no support code.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pavok::demo_texts {

// Start-up report. The title lines stand from column 19 of rows 2 to 5.
inline constexpr int kTitleRow = 2;
inline constexpr int kTitleCol = 19;
inline constexpr std::array<std::string_view, 4> kTitleLines = {
    "Pavok - Mouse Control Interface Subroutines",
    "               Demo Program",
    "    Version 1.0 - Released on 03-24-89",
    "   Shareware - see PAVOK.REG to register",
};
inline constexpr int kDriverRow = 7;
inline constexpr std::string_view kDriverFound = "Mouse Hardware and Driver are installed";
inline constexpr std::string_view kNoMouse = "Can not locate Mouse Hardware and/or driver!";
inline constexpr int kButtonsRow = 8;
inline constexpr std::string_view kTwoButtons = "    and it has the standard two buttons.";
inline constexpr std::string_view kMoreButtons = "    and it has MORE than two buttons.";
inline constexpr std::string_view kMouseSystems = "    and it is a Mouse System Mouse.";
inline constexpr int kPromptRow = 9;
inline constexpr std::string_view kPressAnyKey = "Press any key to continue.....";

// Title line `line` (0-3) as its row reads, trailing blanks left out.
inline std::string TitleRow(std::size_t line) {
  return std::string(kTitleCol - 1, ' ') + std::string(kTitleLines.at(line));
}

// The menu's rows 1 to 24 as built, before the clock is first painted; row 25, the
// message row, is blank.
inline constexpr std::array<std::string_view, 24> kMenuRows = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║mm/dd/yy     Pavok Demo Program - with Pavok Version 1.0 Routines     hh:mm:ss║",
    "╠══════════════════════════════════════════════════════════════════════════════╣",
    "║                                                                              ║",
    "║  ┌──────────────────────┐ ┌──────────────────────┐ ┌──────────────────────┐  ║",
    "║  │ Pavok Common/Declares│ │ Mouse Initialization │ │  Define Mouse Cursor │  ║",
    "║  │    in Main Program   │ │                      │ │                      │  ║",
    "║  │    Copy: PAVOKCOM    │ │    Call: PavokInt    │ │    Call: PavokCsr    │  ║",
    "║  └──────────────────────┘ └──────────────────────┘ └──────────────────────┘  ║",
    "║  ┌──────────────────────┐ ┌──────────────────────┐ ┌──────────────────────┐  ║",
    "║  │ Mouse Key/Position   │ │  Set Mouse Position  │ │   Set Mouse Cursor   │  ║",
    "║  │      Checking        │ │                      │ │        On/Off        │  ║",
    "║  │    Call: PavokKey    │ │    Call: PavokLoc    │ │    Call: PavokSet    │  ║",
    "║  └──────────────────────┘ └──────────────────────┘ └──────────────────────┘  ║",
    "║  ┌──────────────────────┐ ┌──────────────────────┐ ┌──────────────────────┐  ║",
    "║  │  Define Mouse Window │ │ Light Pen Emulation  │ │      Print Pavok     │  ║",
    "║  │                      │ │        On/Off        │ │     Documentation    │  ║",
    "║  │    Call: PavokWin    │ │    Call: PavokPen    │ │  Printer must be on  │  ║",
    "║  └──────────────────────┘ └──────────────────────┘ └──────────────────────┘  ║",
    "║                                                                              ║",
    "╠══════════════════════════════════════════════════════════════════════════════╣",
    "║           Use the Mouse (either button), or the Tab and Enter Key            ║",
    "║             to select an item on the menu.  Press <Esc> to exit.             ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// A menu row (from 1) as the table has it.
inline constexpr std::string_view MenuRow(int row) { return kMenuRows.at(static_cast<std::size_t>(row - 1)); }

inline constexpr std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
// What stands between a framed row's two side lines, the blanks next to them left
// out: "║  text  ║" gives "text". Every line glyph is three bytes of UTF-8.
inline constexpr std::string_view Inside(std::string_view row) { return Trimmed(row.substr(3, row.size() - 6)); }

// The clock row: the date over "mm/dd/yy" and the two blanks after it, the time
// over "hh:mm:ss", the heading between them.
inline constexpr int kClockRow = 2;
inline constexpr int kDateCol = 2;
inline constexpr int kTimeCol = 72;
inline constexpr std::string_view kDatePlaceholder = "mm/dd/yy";
inline constexpr std::string_view kTimePlaceholder = "hh:mm:ss";
inline constexpr std::string_view kMenuHeading =
    Trimmed(Inside(MenuRow(kClockRow))
                .substr(kDatePlaceholder.size(),
                        Inside(MenuRow(kClockRow)).size() - kDatePlaceholder.size() - kTimePlaceholder.size()));
// The clock row with `date` ("03-24-1989") and `time` ("12:00:00") painted.
inline std::string ClockRow(std::string_view date, std::string_view time) {
  return "║" + std::string(date) + "   " + std::string(kMenuHeading) + "     " + std::string(time) + "║";
}

inline constexpr int kMenuHelpRow = 22;
inline constexpr std::string_view kMenuHelp = Inside(MenuRow(kMenuHelpRow));

// Row 25's messages.
inline constexpr int kMessageRow = 25;
inline constexpr std::string_view kBadClick = "Invalid Mouse Position for Selction";
inline constexpr std::string_view kNothingSelected = "Invalid Position for Selction";
inline constexpr std::string_view kBadKey = "Invalid Key Pressed.";

// Box n (1-9): 24 columns by 5 rows, three bands of three.
struct BoxPlace {
  int top;
  int left;
};
inline constexpr int kBoxWidth = 24;
inline constexpr int kBoxHeight = 5;
inline constexpr BoxPlace BoxAt(int n) { return {5 + 5 * ((n - 1) / 3), 4 + 25 * ((n - 1) % 3)}; }
// The box holding a cell, 0 for none.
inline constexpr int BoxOf(int row, int col) {
  for (int n = 1; n <= 9; ++n) {
    const BoxPlace b = BoxAt(n);
    if (row >= b.top && row < b.top + kBoxHeight && col >= b.left && col < b.left + kBoxWidth) return n;
  }
  return 0;
}

// Help pages. Each has the menu's top rule on rows 1 and 22, its clock row on row
// 2, its bottom rule on rows 3 and 24, the return prompt on row 23; its text from
// row 4 on, the title first.
inline constexpr int kPageTitleRow = 4;
inline constexpr int kPageReturnRow = 23;
inline constexpr std::string_view kPageReturnLine =
    "║                       Press any key to return to menu                        ║";
inline constexpr std::string_view kPageReturn = Inside(kPageReturnLine);
struct FrameRow {
  int row;
  std::string_view text;
};
inline constexpr std::array<FrameRow, 5> kPageFrame = {{
    {1, kMenuRows[0]},
    {3, kMenuRows[23]},
    {22, kMenuRows[0]},
    {kPageReturnRow, kPageReturnLine},
    {24, kMenuRows[23]},
}};
inline constexpr std::array<std::string_view, 9> kPageTitles = {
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
// Page n's title (1-9).
inline constexpr std::string_view PageTitle(int n) { return kPageTitles.at(static_cast<std::size_t>(n - 1)); }

// Page 9 while the files go to the printer, then once both have gone: "  Done "
// covers "Working" exactly.
inline constexpr int kPrintedRow = 12;
inline constexpr int kPrintedCol = 37;
inline constexpr std::string_view kPrinting = "Working";
inline constexpr std::string_view kPrinted = "  Done ";

// `count` columns of a UTF-8 row from column `col` (from 1), as a terminal shows
// them: for comparing a stretch of a screen with a row of this table.
inline std::string Columns(std::string_view row, int col, int count) {
  std::string out;
  int at = 0;  // the column of the character that this byte is part of, from 1
  for (const char byte : row) {
    const bool starts = (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    if (starts) ++at;
    if (at >= col && at < col + count) out += byte;
  }
  return out;
}

}  // namespace pavok::demo_texts
