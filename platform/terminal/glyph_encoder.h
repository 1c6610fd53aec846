// SPDX-License-Identifier: MIT
// How each code page 437 character goes to the terminal in the locale's character
// set: UTF-8, or another set helped by the terminal's line-drawing set.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pavok {

// The bytes of one character, and the character set they must be sent in.
struct Glyph {
  enum class Set : std::uint8_t { kEither, kText, kLineDrawing };
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;
  Set set = Set::kEither;
  std::string_view View() const { return {bytes.data(), size}; }
};

// The terminal's line-drawing set as its terminfo entry describes it.
struct LineDrawingSet {
  std::string acsc;    // pairs: VT100 name, the byte that draws it
  std::string enter;   // smacs
  std::string leave;   // rmacs
  std::string enable;  // enacs, sent before the set is used
};

// True for the names a locale gives UTF-8 ("UTF-8", "utf8", ...).
bool IsUtf8Codeset(std::string_view codeset);

class GlyphEncoder {
 public:
  // UTF-8.
  GlyphEncoder();
  // For a locale's character set as nl_langinfo(CODESET) names it. UTF-8 when it is
  // UTF-8. Otherwise box characters through the line-drawing set where it has them
  // (double lines as single), other characters through iconv where the set holds
  // them as one printable byte, else the line-drawing set, else an ASCII stand-in.
  // No glyph holds a control byte (C0, DEL, C1); line-drawing sequences that would
  // move the cursor or are not plain escape sequences are not used.
  static GlyphEncoder ForCodeset(std::string_view codeset, const LineDrawingSet& line_drawing);

  const Glyph& operator[](std::uint8_t code) const { return table_->glyphs[code]; }
  bool Utf8() const { return table_->utf8; }
  // Empty when no glyph is in the line-drawing set.
  const std::string& EnterLineDrawing() const { return table_->enter; }
  const std::string& LeaveLineDrawing() const { return table_->leave; }
  const std::string& EnableLineDrawing() const { return table_->enable; }
  // The set is chosen by SGR parameters (as ESC [ 11 m), so an SGR reset leaves it.
  bool LineDrawingInPen() const { return table_->in_pen; }

 private:
  struct Table {
    std::array<Glyph, 256> glyphs{};
    std::string enter, leave, enable;
    bool in_pen = false;
    bool utf8 = true;
  };
  explicit GlyphEncoder(std::shared_ptr<const Table> table) : table_(std::move(table)) {}
  std::shared_ptr<const Table> table_;
};

}  // namespace pavok
