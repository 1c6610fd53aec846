// SPDX-License-Identifier: MIT
// The menu's frame, its nine boxes and the help pages' frame, as code page 437
// bytes built from their UTF-8 forms.
#include "demo/pavokdem.h"
#include "platform/console/cp437.h"

namespace pavokdem {
namespace {

// Builds the fixed screen art once and hands out references to it. Each row is put together as
// UTF-8, converted to one byte per cell, and kept in a function-local static that the first call
// fills and later calls reuse. EnterMenu writes the menu rows and lays the boxes over them, while
// ShowHelpPage asks for single frame rows by screen row.
std::string Repeat(std::string_view utf8, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += utf8;
  return out;
}

// A full-width rule: a corner, 78 times the line, a corner.
std::string Rule(std::string_view left, std::string_view line, std::string_view right) {
  // 1 + 78 + 1 gives 80 bytes after conversion; a different length would shift the menu rows
  // written after it.
  return pavok::Cp437FromUtf8(std::string(left) + Repeat(line, 78) + std::string(right));
}

// RepaintClock writes over the placeholders, so the date must start at column 2 and the time at
// column 72, ending at 79 before the side line.
constexpr std::string_view kClockLine =
    "║mm/dd/yy     Pavok Demo Program - with Pavok Version 1.0 Routines     hh:mm:ss║";
constexpr std::string_view kMenuHelp1 =
    "║           Use the Mouse (either button), or the Tab and Enter Key            ║";
constexpr std::string_view kMenuHelp2 =
    "║             to select an item on the menu.  Press <Esc> to exit.             ║";
constexpr std::string_view kPageHelp =
    "║                       Press any key to return to menu                        ║";

// The three text rows plus top and bottom lines make kBoxRows; 22 characters plus two side lines
// make kBoxCols.
struct BoxText {
  std::string_view rows[3];
};

// 22 characters each, between the box's side lines.
constexpr BoxText kBoxTexts[9] = {
    {{" Pavok Common/Declares", "    in Main Program   ", "    Copy: PAVOKCOM    "}},
    {{" Mouse Initialization ", "                      ", "    Call: PavokInt    "}},
    {{"  Define Mouse Cursor ", "                      ", "    Call: PavokCsr    "}},
    {{" Mouse Key/Position   ", "      Checking        ", "    Call: PavokKey    "}},
    {{"  Set Mouse Position  ", "                      ", "    Call: PavokLoc    "}},
    {{"   Set Mouse Cursor   ", "        On/Off        ", "    Call: PavokSet    "}},
    {{"  Define Mouse Window ", "                      ", "    Call: PavokWin    "}},
    {{" Light Pen Emulation  ", "        On/Off        ", "    Call: PavokPen    "}},
    {{"      Print Pavok     ", "     Documentation    ", "  Printer must be on  "}},
};

}  // namespace

const std::array<std::string, 24>& MenuFrameRows() {
  static const std::array<std::string, 24> rows = [] {
    std::array<std::string, 24> r;
    r[0] = Rule("╔", "═", "╗");
    r[1] = pavok::Cp437FromUtf8(kClockLine);
    r[2] = Rule("╠", "═", "╣");
    // Index i is screen row i + 1, so these are rows 4 to 20; the boxes cover 5 to 19.
    for (int i = 3; i < 20; ++i) r[i] = Rule("║", " ", "║");
    r[20] = Rule("╠", "═", "╣");
    r[21] = pavok::Cp437FromUtf8(kMenuHelp1);
    r[22] = pavok::Cp437FromUtf8(kMenuHelp2);
    r[23] = Rule("╚", "═", "╝");
    return r;
  }();
  return rows;
}

// The page shares the menu's top, clock and closing rows.
const std::string& PageFrameRow(int row) {
  static const std::string help = pavok::Cp437FromUtf8(kPageHelp);
  const auto& menu = MenuFrameRows();
  switch (row) {
    case 1:
    // A second top rule here closes rows 22 to 24 into a box of their own.
    case 22: return menu[0];
    case 2: return menu[1];
    case 23: return help;
    default: return menu[23];  // rows 3 and 24
  }
}

// The rows carry no colour, so DrawBox can repaint a box plain or highlighted from the same
// strings.
const std::array<std::string, kBoxRows>& BoxRows(int n) {
  static const std::array<std::array<std::string, kBoxRows>, 9> boxes = [] {
    std::array<std::array<std::string, kBoxRows>, 9> all;
    for (int i = 0; i < 9; ++i) {
      auto& rows = all[i];
      rows[0] = pavok::Cp437FromUtf8("┌" + Repeat("─", 22) + "┐");
      for (int t = 0; t < 3; ++t) rows[t + 1] = pavok::Cp437FromUtf8("│" + std::string(kBoxTexts[i].rows[t]) + "│");
      rows[4] = pavok::Cp437FromUtf8("└" + Repeat("─", 22) + "┘");
    }
    return all;
  }();
  return boxes[n - 1];
}

}  // namespace pavokdem
