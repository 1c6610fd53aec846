// SPDX-License-Identifier: MIT
#include "platform/console/console.h"

#include <algorithm>
#include <string>

namespace pavok {
namespace {

// The last row that scrolls; row 25 stays put and is reached only through Locate.
constexpr int kScrollRows = 24;

}  // namespace

void Console::BlankRow(int row) {
  ++changes_;
  for (int col = 1; col <= kScreenCols; ++col) screen_.at(row, col) = Cell{' ', attribute_};
}

// Rows 1 to 24 move up by one; row 24 comes in blank in the current colours.
void Console::ScrollUp() {
  ++changes_;
  for (int row = 1; row < kScrollRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) screen_.at(row, col) = screen_.at(row + 1, col);
  }
  BlankRow(kScrollRows);
}

void Console::LineBreak() {
  cursor_.pending = false;
  cursor_.col = 1;
  if (cursor_.row >= kScrollRows) {
    ScrollUp();
    cursor_.row = kScrollRows;
  } else {
    ++cursor_.row;
  }
}

void Console::PutCharacter(std::uint8_t ch) {
  if (cursor_.pending) LineBreak();
  ++changes_;
  screen_.at(cursor_.row, cursor_.col) = Cell{ch, attribute_};
  if (cursor_.col == kScreenCols) {
    cursor_.pending = true;
  } else {
    ++cursor_.col;
  }
}

void Console::ClearScreen() {
  ++changes_;
  screen_.Fill(Cell{' ', attribute_});
  cursor_ = TextCursor{};
}

void Console::SetColours(int fg, int bg) { attribute_ = Attribute(fg, bg); }

void Console::Locate(int row, int col) {
  cursor_.row = std::clamp(row, 1, kScreenRows);
  cursor_.col = std::clamp(col, 1, kScreenCols);
  cursor_.pending = false;
}

// Only code 13 is a control code here; every other byte is drawn as its glyph.
// The length test counts the whole text, a trailing code 13 included.
void Console::Write(std::string_view text) {
  const auto rest = static_cast<std::size_t>(kScreenCols - cursor_.col + 1);
  if (cursor_.col != 1 && text.size() > rest) LineBreak();
  for (const char c : text) {
    if (c == '\r') {
      LineBreak();
    } else {
      PutCharacter(static_cast<std::uint8_t>(c));
    }
  }
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  LineBreak();
}

void Console::WriteNumber(int n) {
  // Widened first: the magnitude of the smallest int does not fit in an int.
  const long long value = n;
  std::string text = value < 0 ? "-" : " ";
  text += std::to_string(value < 0 ? -value : value);
  text += ' ';
  Write(text);
}

}  // namespace pavok
