// SPDX-License-Identifier: MIT
#include "platform/console/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pavok {
namespace {

// Checks the CP437 mapping in both directions, first for single codes and then for whole strings.
// The fixed glyph table pins chosen values, while the loop over the codes finds repeats and gaps
// the table doesn't list. UTF-8 encoding and lead-byte lengths are tested on their own, so a
// failing string conversion can be narrowed down.
struct GlyphCase {
  std::uint8_t code;
  char32_t cp;
};

// The codes the program draws with, the control-code glyphs and the odd corners.
// clang-format off
constexpr GlyphCase kGlyphs[] = {
    {0x00, U' '},  {0x01, U'☺'}, {0x03, U'♥'}, {0x07, U'•'}, {0x0A, U'◙'}, {0x0D, U'♪'},
    {0x10, U'►'},  {0x1B, U'←'}, {0x1F, U'▼'}, {0x20, U' '}, {0x41, U'A'}, {0x7E, U'~'},
    {0x7F, U'⌂'},  {0x80, U'Ç'}, {0x9E, U'₧'}, {0xB0, U'░'}, {0xB3, U'│'}, {0xB9, U'╣'},
    {0xBA, U'║'},  {0xBB, U'╗'}, {0xBC, U'╝'}, {0xBF, U'┐'}, {0xC0, U'└'}, {0xC4, U'─'},
    {0xC8, U'╚'},  {0xC9, U'╔'}, {0xCC, U'╠'}, {0xCD, U'═'}, {0xD9, U'┘'}, {0xDA, U'┌'},
    {0xDB, U'█'},  {0xE1, U'ß'}, {0xE6, U'µ'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFE, U'■'},
    {0xFF, U'\u00A0'},
};
// clang-format on

TEST(Cp437, KnownGlyphs) {
  for (const auto& c : kGlyphs) {
    EXPECT_EQ(static_cast<std::uint32_t>(Cp437ToUnicode(c.code)), static_cast<std::uint32_t>(c.cp))
        << "code 0x" << std::hex << int{c.code};
  }
}

TEST(Cp437, AsciiIsItself) {
  // Stops before 0x7F, which shows as a house glyph and not as its ASCII control character.
  for (int code = 0x20; code < 0x7F; ++code) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(code)), static_cast<char32_t>(code)) << "code " << code;
  }
}

// Every code but 0x00 has a glyph of its own, so the reverse lookup gives it back;
// no code shows as a control character.
TEST(Cp437, EveryCodeRoundTrips) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_GE(static_cast<std::uint32_t>(cp), 0x20u) << "code " << code;
    EXPECT_TRUE(seen.insert(cp).second) << "code " << code << " repeats U+" << std::hex
                                        << static_cast<std::uint32_t>(cp);
    const auto back = UnicodeToCp437(cp);
    // Must be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(back.has_value()) << "code " << code;
    EXPECT_EQ(*back, code) << "code " << code;
  }
  // 0x00 and 0x20 both show as a blank, so the reverse lookup has to pick one, and it is 0x20.
  // That is why the loop above starts at 1.
  EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(0x00)), std::optional<std::uint8_t>(0x20));
}

TEST(Cp437, CodePointsWithoutCode) {
  // The lookup goes by glyph, not by code value: U+2190 gives 0x1B, but the escape character
  // U+001B gives nothing. The heavy vertical line is not approximated by the light one at 0xB3.
  for (const char32_t cp : {U'\0', U'\t', U'\r', U'\x1b', U'\x1f', U'€', U'ã', U'😀', U'\uFFFD', U'┃'}) {
    EXPECT_FALSE(UnicodeToCp437(cp).has_value()) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
  }
}

struct Utf8Case {
  const char* name;
  char32_t cp;
  std::string bytes;
};

TEST(Cp437, AppendUtf8Forms) {
  // For é, 0xE9 splits into the bits 11 and 101001, giving 0xC0 + 0x03 = 0xC3 and 0x80 + 0x29 =
  // 0xA9. A value that is no valid code point is written as U+FFFD, the bytes EF BF BD.
  const Utf8Case cases[] = {
      {"one byte", U'A', "A"},
      {"two bytes", U'é', "\xC3\xA9"},
      {"largest two-byte", U'\u07FF', "\xDF\xBF"},
      {"three bytes", U'╔', "\xE2\x95\x94"},
      {"four bytes", U'😀', "\xF0\x9F\x98\x80"},
      {"surrogate", char32_t{0xD800}, "\xEF\xBF\xBD"},
      {"past the range", char32_t{0x110000}, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    // Starts non-empty to show that the bytes are appended and the existing text is kept.
    std::string out = "x";
    AppendUtf8(out, c.cp);
    EXPECT_EQ(out, "x" + c.bytes) << c.name;
  }
}

// The one rule for lead bytes, which the decoder and the conversions share.
TEST(Utf8, LengthFromTheLeadByte) {
  // Length 0 means the byte can't start a sequence: 0x80 to 0xBF are continuation bytes, 0xC0 and
  // 0xC1 could only begin overlong forms, and 0xF5 upwards would pass U+10FFFF.
  const std::pair<int, int> cases[] = {
      {0x00, 1}, {0x41, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 0}, {0xC1, 0}, {0xC2, 2},
      {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xF5, 0}, {0xFF, 0},
  };
  for (const auto& [lead, length] : cases)
    EXPECT_EQ(Utf8Length(static_cast<std::uint8_t>(lead)), length) << std::hex << lead;
}

struct ConversionCase {
  const char* name;
  std::string utf8;
  std::string cp437;
};

TEST(Cp437, FromUtf8) {
  // Malformed input is dropped without taking the valid byte after it, so E2 95 followed by Z
  // still yields Z. A carriage return passes through as 0x0D although the single-character lookup
  // refuses it, and the note glyph yields the same byte.
  const ConversionCase cases[] = {
      {"box row", "╔══╗", "\xC9\xCD\xCD\xBB"},
      {"ascii", "Press any key", "Press any key"},
      {"line break kept", "ab\r", "ab\r"},
      {"no code: dropped", "a€b😀c", "abc"},
      {"glyph of a control code", "☺♪", "\x01\x0D"},
      {"stray continuation byte", "a\x80z", "az"},
      {"truncated at the end", "a\xE2\x95", "a"},
      {"truncated before ascii", "\xE2\x95Z", "Z"},
      {"overlong slash", "\xC0\xAF", ""},
      {"encoded surrogate", "\xED\xA0\x80", ""},
      {"invalid lead byte", "\xFF\xFEq", "q"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437FromUtf8(c.utf8), c.cp437) << c.name;
}

TEST(Cp437, ToUtf8AndBack) {
  std::string all;
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  const std::string utf8 = Utf8FromCp437(all);
  std::string expected = all;
  expected[0] = ' ';  // 0x00 shows as a blank
  EXPECT_EQ(Cp437FromUtf8(utf8), expected);
  EXPECT_EQ(Utf8FromCp437("\xC9\xCD\xBB"), "╔═╗");
  // The explicit length keeps the embedded zero byte; built from the literal alone, the string
  // would end after "a".
  EXPECT_EQ(Utf8FromCp437(std::string("a\0b", 3)), "a b");
}

}  // namespace
}  // namespace pavok
