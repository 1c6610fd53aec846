// SPDX-License-Identifier: MIT
#include "platform/console/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pavok {
namespace {

// Code page 437 as the PC's character generator draws it. 0x00 is drawn blank.
// clang-format off
constexpr std::array<char32_t, 256> kCp437 = {
    // 0x00
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    // 0x10
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    // 0x30
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 0x40
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    // 0x50
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    // 0x60
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 0x70
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    // 0x90
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    // 0xA0
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    // 0xC0
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    // 0xD0
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    // 0xF0
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

using ReverseEntry = std::pair<char32_t, std::uint8_t>;

// Code points above ASCII with their bytes, sorted by code point for binary search.
// Codes 0x00 and 0x20 both show a blank; a space maps back to 0x20 only.
constexpr auto kReverse = [] {
  std::array<ReverseEntry, 0x1F + 0x81> table{};  // 0x01-0x1F and 0x7F-0xFF
  std::size_t n = 0;
  for (int code = 0x01; code < 0x20; ++code) table[n++] = {kCp437[code], static_cast<std::uint8_t>(code)};
  for (int code = 0x7F; code < 0x100; ++code) table[n++] = {kCp437[code], static_cast<std::uint8_t>(code)};
  std::sort(table.begin(), table.end());
  return table;
}();

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) { return kCp437[code]; }

std::optional<std::uint8_t> UnicodeToCp437(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<std::uint8_t>(cp);
  if (cp < 0x20) return std::nullopt;  // control codes: the input decoder's business
  const auto* const it = std::lower_bound(kReverse.begin(), kReverse.end(), cp,
                                          [](const ReverseEntry& e, char32_t v) { return e.first < v; });
  if (it == kReverse.end() || it->first != cp) return std::nullopt;
  return it->second;
}

std::string Cp437FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto cp = DecodeUtf8(utf8, pos);
    if (!cp) continue;
    // Control codes (code 13 for a line break) stay the bytes they are.
    if (*cp < 0x20) {
      out += static_cast<char>(*cp);
      continue;
    }
    if (const auto code = UnicodeToCp437(*cp)) out += static_cast<char>(*code);
  }
  return out;
}

std::string Utf8FromCp437(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 3);
  for (const char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace pavok
