// SPDX-License-Identifier: MIT
#include "platform/console/console.h"

#include <algorithm>
#include <string>

namespace pavok {

// The last row that scrolls; the last row of all (25) stays put and is reached
// only through Locate.
int Console::ScrollRows() const { return screen_.Rows() - 1; }

void Console::BlankRow(int row) {
  ++changes_;
  for (int col = 1; col <= screen_.Cols(); ++col) screen_.at(row, col) = Cell{' ', attribute_};
  screen_.MarkRow(row, changes_);
}

void Console::MarkAll() {
  for (int row = 1; row <= screen_.Rows(); ++row) screen_.MarkRow(row, changes_);
}

// Rows 1 to 24 move up by one; row 24 comes in blank in the current colours.
void Console::ScrollUp() {
  ++changes_;
  const int last = ScrollRows();
  for (int row = 1; row < last; ++row) {
    for (int col = 1; col <= screen_.Cols(); ++col) screen_.at(row, col) = screen_.at(row + 1, col);
    screen_.MarkRow(row, changes_);
  }
  BlankRow(last);
}

void Console::LineBreak() {
  cursor_.pending = false;
  cursor_.col = 1;
  if (cursor_.row >= ScrollRows()) {
    ScrollUp();
    cursor_.row = ScrollRows();
  } else {
    ++cursor_.row;
  }
}

void Console::PutCharacter(std::uint8_t ch) {
  if (cursor_.pending) LineBreak();
  ++changes_;
  screen_.at(cursor_.row, cursor_.col) = Cell{ch, attribute_};
  screen_.MarkRow(cursor_.row, changes_);
  if (cursor_.col == screen_.Cols()) {
    cursor_.pending = true;
  } else {
    ++cursor_.col;
  }
}

void Console::ClearScreen() {
  ++changes_;
  screen_.Fill(Cell{' ', attribute_});
  MarkAll();
  cursor_ = TextCursor{};
}

bool Console::SetMode(ScreenSize size) {
  if (!IsTextMode(size)) return false;
  screen_ = VideoMemory(size);
  ClearScreen();
  return true;
}

void Console::SetColours(int fg, int bg) { attribute_ = Attribute(fg, bg); }

void Console::Locate(int row, int col) {
  cursor_.row = std::clamp(row, 1, screen_.Rows());
  cursor_.col = std::clamp(col, 1, screen_.Cols());
  cursor_.pending = false;
}

// Only code 13 is a control code here; every other byte is drawn as its glyph.
// The length test counts the whole text, a trailing code 13 included.
void Console::Write(std::string_view text) {
  const auto rest = static_cast<std::size_t>(screen_.Cols() - cursor_.col + 1);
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
