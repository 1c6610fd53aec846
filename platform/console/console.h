// SPDX-License-Identifier: MIT
// The text console: writes into video memory by the PC's teletype rules.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console/video_memory.h"

namespace pavok {

// Where the console writes next.
struct TextCursor {
  int row = 1;
  int col = 1;
  bool pending = false;  // a character went into the last column and the cursor waits there
  friend bool operator==(const TextCursor&, const TextCursor&) = default;
};

// A new console is the start state: 80x25, blank screen in 7 on 0, cursor at row 1,
// column 1. The rules below are told for 80x25; in another text mode the last
// column and row are the mode's.
class Console {
 public:
  // All rows blank in the current colours; the cursor to row 1, column 1.
  void ClearScreen();
  // Another text mode, as the PC's mode set: the screen cleared in the current
  // colours, the cursor to row 1, column 1. False, and nothing changed, for a size
  // that is not a text mode.
  bool SetMode(ScreenSize size);
  ScreenSize Size() const { return screen_.Size(); }
  void SetColours(int fg, int bg);
  void Locate(int row, int col);
  // Writes from the cursor on. A text longer than the rest of the row starts with a
  // line break unless the cursor is in column 1. After a character in column 80 the
  // cursor waits there until the next character. Code 13 is a line break; on row 24
  // or 25 it scrolls rows 1 to 24 up and goes to row 24: the last row stays put.
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  // A space (n >= 0) or "-", the digits, one space.
  void WriteNumber(int n);

  const VideoMemory& Memory() const { return screen_; }
  // Grows with every write into video memory: equal counts, same screen. Each row
  // written is marked with the count (VideoMemory::RowMark): an equal mark, the
  // same row.
  std::uint64_t Changes() const { return changes_; }
  TextCursor Cursor() const { return cursor_; }
  std::uint8_t CurrentAttribute() const { return attribute_; }

 private:
  int ScrollRows() const;
  void BlankRow(int row);
  void MarkAll();
  void ScrollUp();
  void LineBreak();
  void PutCharacter(std::uint8_t ch);

  VideoMemory screen_;
  TextCursor cursor_;
  std::uint8_t attribute_ = kNormalAttribute;
  std::uint64_t changes_ = 0;
};

}  // namespace pavok
