// SPDX-License-Identifier: MIT
// One cell of a terminal's screen as a user sees it, read from libvterm: for the
// pseudo-terminal harness and for the compatibility runs' replays.
#pragma once

#include <vterm.h>

#include <string>

#include "platform/console/utf8.h"

namespace pavok::e2e {

struct ScreenCell {
  std::string text = " ";  // UTF-8; a blank for an empty cell
  bool reverse = false;
  bool bold = false;
  bool blink = false;
  int fg = -1;  // palette index, -1 the terminal's default, -2 an RGB colour
  int bg = -1;
  // Colours as seen, after a reverse attribute swaps them.
  int SeenFg() const { return reverse ? bg : fg; }
  int SeenBg() const { return reverse ? fg : bg; }
};

inline int ColourIndex(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;
}

// The cell at (row, col), from 1; a blank in the default colours when there is none.
inline ScreenCell ReadCell(VTermScreen* screen, int row, int col) {
  ScreenCell out;
  VTermScreenCell cell{};
  if (!screen || !vterm_screen_get_cell(screen, VTermPos{row - 1, col - 1}, &cell)) return out;
  if (cell.chars[0] != 0) {
    out.text.clear();
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i)
      AppendUtf8(out.text, static_cast<char32_t>(cell.chars[i]));
  }
  out.reverse = cell.attrs.reverse;
  out.bold = cell.attrs.bold;
  out.blink = cell.attrs.blink;
  out.fg = ColourIndex(cell.fg, true);
  out.bg = ColourIndex(cell.bg, false);
  return out;
}

}  // namespace pavok::e2e
