// SPDX-License-Identifier: MIT
// The screen a terminal shows after a program's output, replayed through libvterm.
//
// The replay stands in for the real terminal's cell grid: it reads the same bytes
// in the same character encoding, the one the session found the terminal in.
#pragma once

#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace pavok::compat {

enum class Encoding {
  Utf8,
  // 8 bits: ISO 8859-1 characters and the C1 control codes 0x80-0x9F, as xterm
  // and screen take them in a locale that is not UTF-8.
  EightBit,
  // 8 bits, the C1 codes shown as nothing at all, as urxvt takes them.
  EightBitNoC1,
  // 7 bits: every byte past 0x7F a replacement character, as VTE shows them in
  // the C locale.
  Ascii,
};

// How a cell looks next to the screen's normal text: in the normal pair
// (the terminal's default colours, or light grey on black), inverted (the pair
// swapped, as reverse video or as black on light grey), or in other colours.
enum class Look { Normal, Inverted, Other };

struct Cell {
  std::string text = " ";  // UTF-8; a blank for an empty cell
  bool reverse = false;
  int fg = -1;  // palette index, -1 the default colour, -2 an RGB colour
  int bg = -1;
  Look look() const;
};

class ReplayedScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  explicit ReplayedScreen(Encoding encoding);
  ~ReplayedScreen();
  ReplayedScreen(const ReplayedScreen&) = delete;
  ReplayedScreen& operator=(const ReplayedScreen&) = delete;

  // Takes in more of the output; a character cut off at the end waits for its rest.
  void Feed(std::string_view bytes);

  // Rows and columns from 1.
  Cell At(int row, int col) const;
  std::string Text(int row, int col, int len) const;
  std::string Row(int row) const;
  std::string Dump() const;  // numbered rows, trailing blanks left out
  bool CursorVisible() const { return props_.cursor_visible; }
  bool MouseReporting() const { return props_.mouse_mode != 0; }

  // The terminal modes libvterm reports as they change.
  struct Props {
    bool cursor_visible = true;
    int mouse_mode = 0;
  };

 private:
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  Encoding encoding_;
  std::string utf8_tail_;
  Props props_;
};

}  // namespace pavok::compat
