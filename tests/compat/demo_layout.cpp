// SPDX-License-Identifier: MIT
#include "compat/demo_layout.h"

#include <optional>

namespace pavok::compat {
namespace {

struct Glyph {
  std::string_view utf8;
  Shape shape;
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {"╔", Shape::TopLeft},    {"╗", Shape::TopRight},    {"╚", Shape::BottomLeft}, {"╝", Shape::BottomRight},
    {"═", Shape::Horizontal}, {"║", Shape::Vertical},    {"╠", Shape::TeeRight},   {"╣", Shape::TeeLeft},
    {"┌", Shape::TopLeft},    {"┐", Shape::TopRight},    {"└", Shape::BottomLeft}, {"┘", Shape::BottomRight},
    {"─", Shape::Horizontal}, {"│", Shape::Vertical},
};
// clang-format on

std::optional<Glyph> LineGlyph(std::string_view utf8) {
  for (const Glyph& g : kGlyphs)
    if (g.utf8 == utf8) return g;
  return std::nullopt;
}

}  // namespace

// Read off the menu's rows: each cell whose character is a line glyph.
std::vector<FrameCell> MenuFrameCells() {
  std::vector<FrameCell> out;
  for (int row = 1; row <= static_cast<int>(demo_texts::kMenuRows.size()); ++row) {
    const std::string_view text = demo_texts::MenuRow(row);
    int col = 0;
    for (std::size_t i = 0; i < text.size();) {
      // Takes in the continuation bytes (10xxxxxx), so that i to next spans one whole character:
      // three bytes for ║, one for an ASCII letter.
      std::size_t next = i + 1;
      while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
      // Columns count characters, not bytes, which holds while each character fills one cell:
      // after a leading ║, the character at byte 3 is in column 2.
      ++col;
      // The cell keeps the table's view, not one of the row text; it points at a string literal,
      // so it stays valid after the return.
      if (auto glyph = LineGlyph(text.substr(i, next - i))) out.push_back({row, col, glyph->shape, glyph->utf8});
      i = next;
    }
  }
  return out;
}

}  // namespace pavok::compat
