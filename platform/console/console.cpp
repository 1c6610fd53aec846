#include "platform/console/console.h"

#include <algorithm>
#include <string>

namespace pavok {
namespace {

// The last row that scrolls; row 25 stays put and is reached only through Locate.
constexpr int kScrollRows = 24;

VideoMemory screen;
TextCursor cursor;
std::uint8_t attribute = kNormalAttribute;
std::uint64_t changes = 0;  // counts every write into video memory

void BlankRow(int row) {
  ++changes;
  for (int col = 1; col <= kScreenCols; ++col) screen.at(row, col) = Cell{' ', attribute};
}

// Rows 1 to 24 move up by one; row 24 comes in blank in the current colours.
void ScrollUp() {
  ++changes;
  for (int row = 1; row < kScrollRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) screen.at(row, col) = screen.at(row + 1, col);
  }
  BlankRow(kScrollRows);
}

void LineBreak() {
  cursor.pending = false;
  cursor.col = 1;
  if (cursor.row >= kScrollRows) {
    ScrollUp();
    cursor.row = kScrollRows;
  } else {
    ++cursor.row;
  }
}

void PutCharacter(std::uint8_t ch) {
  if (cursor.pending) LineBreak();
  ++changes;
  screen.at(cursor.row, cursor.col) = Cell{ch, attribute};
  if (cursor.col == kScreenCols) {
    cursor.pending = true;
  } else {
    ++cursor.col;
  }
}

}  // namespace

void ClearScreen() {
  ++changes;
  screen.Fill(Cell{' ', attribute});
  cursor = TextCursor{};
}

// Foreground 16 to 31 blinks, as on the PC; the background has eight colours.
void SetColours(int fg, int bg) {
  const int blink = (fg & 0x10) != 0 ? 0x80 : 0;
  attribute = static_cast<std::uint8_t>(blink | ((bg & 0x07) << 4) | (fg & 0x0F));
}

void Locate(int row, int col) {
  cursor.row = std::clamp(row, 1, kScreenRows);
  cursor.col = std::clamp(col, 1, kScreenCols);
  cursor.pending = false;
}

// Only code 13 is a control code here; every other byte is drawn as its glyph.
// The length test counts the whole text, a trailing code 13 included.
void Write(std::string_view text) {
  const auto rest = static_cast<std::size_t>(kScreenCols - cursor.col + 1);
  if (cursor.col != 1 && text.size() > rest) LineBreak();
  for (const char c : text) {
    if (c == '\r') {
      LineBreak();
    } else {
      PutCharacter(static_cast<std::uint8_t>(c));
    }
  }
}

void WriteLine(std::string_view text) {
  Write(text);
  LineBreak();
}

void WriteNumber(int n) {
  // Widened first: the magnitude of the smallest int does not fit in an int.
  const long long value = n;
  std::string text = value < 0 ? "-" : " ";
  text += std::to_string(value < 0 ? -value : value);
  text += ' ';
  Write(text);
}

const VideoMemory& ScreenMemory() { return screen; }
std::uint64_t ScreenChanges() { return changes; }
TextCursor CursorPosition() { return cursor; }
std::uint8_t CurrentAttribute() { return attribute; }

void ResetConsole() {
  attribute = kNormalAttribute;
  ClearScreen();
}

}  // namespace pavok
