// SPDX-License-Identifier: MIT
// UTF-8: how long a character is from its first byte, decoding and encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pavok {

// The length in bytes of the character that `lead` starts: 1 to 4, or 0 when no
// well-formed character starts with it (a continuation byte, C0, C1, F5-FF).
int Utf8Length(std::uint8_t lead);
// Decodes one UTF-8 sequence at `pos`, advancing past it. A malformed sequence
// (overlong, a surrogate, past U+10FFFF, cut short) yields nothing.
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& pos);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);
// Is `b` a continuation byte (10xxxxxx)?
inline bool IsUtf8Continuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace pavok
