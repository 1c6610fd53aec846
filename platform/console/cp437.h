// SPDX-License-Identifier: MIT
// Code page 437, the PC's character set, and its Unicode counterparts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console/utf8.h"

namespace pavok {

// The Unicode code point shown for a code page 437 byte. 0x00 is a blank, 0x01-0x1F
// are their glyphs (☺ ♥ ♪ ...), 0x7F is ⌂.
char32_t Cp437ToUnicode(std::uint8_t code);
// The code page 437 byte for a code point, when it has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t cp);
// A UTF-8 text as code page 437 bytes: control codes pass as they are, characters
// without a code are dropped.
std::string Cp437FromUtf8(std::string_view utf8);
// Code page 437 bytes as UTF-8.
std::string Utf8FromCp437(std::string_view cp437);

}  // namespace pavok
