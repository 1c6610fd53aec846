// SPDX-License-Identifier: MIT
#include "platform/terminal/glyph_encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/cp437.h"
#include "platform/console/utf8.h"

namespace pavok {
namespace {

using Set = Glyph::Set;

constexpr const char* kAscii = "ANSI_X3.4-1968";
constexpr const char* kVt100Acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
const LineDrawingSet kXtermLines{kVt100Acsc, "\x1b(0", "\x1b(B", ""};
const LineDrawingSet kScreenLines{"++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x0e", "\x0f",
                                  "\x1b(B\x1b)0"};
// ANSI.SYS's entry: a PC font chosen by SGR 11, some names drawn by control or C1 bytes.
// clang-format off
const LineDrawingSet kAnsiSysLines{std::string("+\x10,\x11-\x18.\x19" "0\xDB`\x04" "a\xB1" "f\xF8g\xF1h\xB0j\xD9k\xBF"
                                               "l\xDAm\xC0n\xC5q\xC4t\xC3u\xB4v\xC1w\xC2x\xB3}\x9C~\xFE"),
                                   "\x1b[11m", "\x1b[10m", ""};
// clang-format on

TEST(GlyphEncoder, Utf8NamesGiveEveryCharacterAsUtf8) {
  for (const char* name : {"UTF-8", "utf8", "UTF8", "utf-8", "Utf_8"}) {
    const GlyphEncoder glyphs = GlyphEncoder::ForCodeset(name, kXtermLines);
    EXPECT_TRUE(glyphs.Utf8()) << name;
    EXPECT_EQ(glyphs.EnterLineDrawing(), "") << name;
    for (int code = 0; code < 256; ++code) {
      std::string utf8;
      AppendUtf8(utf8, Cp437ToUnicode(static_cast<std::uint8_t>(code)));
      ASSERT_EQ(glyphs[static_cast<std::uint8_t>(code)].View(), utf8) << name << " code " << code;
    }
  }
  for (const char* name : {"ISO-8859-1", "UTF-16", "utf", "", "UTF-88"}) EXPECT_FALSE(IsUtf8Codeset(name)) << name;
}

// Whatever the set and the terminfo entry, every character is one byte the terminal
// shows as a character: no C0, DEL or C1 (0x80-0x9F, which KOI8-R and CP1252 use
// for characters but an 8-bit terminal reads as controls). ASCII stays itself.
TEST(GlyphEncoder, NoGlyphIsAControlByte) {
  struct Lines {
    const char* name;
    LineDrawingSet set;
  };
  const Lines line_sets[] = {
      {"none", {}}, {"xterm", kXtermLines}, {"screen", kScreenLines}, {"ANSI.SYS", kAnsiSysLines}};
  for (const char* codeset : {kAscii, "ISO-8859-1", "ISO-8859-15", "KOI8-R", "CP1252", "NO-SUCH-SET"}) {
    for (const Lines& lines : line_sets) {
      const GlyphEncoder glyphs = GlyphEncoder::ForCodeset(codeset, lines.set);
      const std::string where = std::string(codeset) + ", " + lines.name;
      EXPECT_FALSE(glyphs.Utf8()) << where;
      for (int code = 0; code < 256; ++code) {
        const Glyph& g = glyphs[static_cast<std::uint8_t>(code)];
        ASSERT_EQ(g.size, 1) << where << " code " << code;
        const auto b = static_cast<unsigned char>(g.bytes[0]);
        EXPECT_TRUE((b >= 0x20 && b < 0x7F) || b >= 0xA0) << where << " code " << code << " as byte " << int{b};
        if (code >= 0x20 && code < 0x7F) {
          EXPECT_EQ(b, code) << where;
        }
        if (g.set == Set::kLineDrawing) {
          EXPECT_FALSE(glyphs.EnterLineDrawing().empty()) << where << " code " << code;
        } else if (std::string(codeset) == kAscii) {
          EXPECT_LT(b, 0x80) << where << " code " << code;
        }
      }
    }
  }
}

struct GlyphCase {
  const char* codeset;
  const char* lines_name;
  const LineDrawingSet* lines;
  std::uint8_t code;
  std::string bytes;
  Set set;
};

const LineDrawingSet kNoLines;

// clang-format off
const GlyphCase kGlyphCases[] = {
    // Latin-1 has the accents and signs; the box characters come from line drawing.
    {"ISO-8859-1", "xterm", &kXtermLines, 0x82, "\xE9", Set::kText},            // é
    {"ISO-8859-1", "xterm", &kXtermLines, 0xF8, "\xB0", Set::kText},            // °, the set's own first
    {"ISO-8859-1", "xterm", &kXtermLines, 0xFF, "\xA0", Set::kText},            // no-break space
    {"ISO-8859-1", "xterm", &kXtermLines, 0xCD, "q", Set::kLineDrawing},        // ═ as ─
    {"ISO-8859-1", "xterm", &kXtermLines, 0xC9, "l", Set::kLineDrawing},        // ╔ as ┌
    {"ISO-8859-1", "xterm", &kXtermLines, 0xB9, "u", Set::kLineDrawing},        // ╣ as ┤
    {"ISO-8859-1", "xterm", &kXtermLines, 0xB1, "a", Set::kLineDrawing},        // ▒
    {"ISO-8859-1", "xterm", &kXtermLines, 0xDB, "#", Set::kText},               // █: xterm draws no block
    {"ISO-8859-1", "xterm", &kXtermLines, 0x01, "o", Set::kText},               // ☺
    {"ISO-8859-1", "xterm", &kXtermLines, 0x9E, "P", Set::kText},               // ₧
    {"ISO-8859-1", "xterm", &kXtermLines, 0x00, " ", Set::kText},               // blank
    {"ISO-8859-1", "xterm", &kXtermLines, ' ', " ", Set::kText},                // a space leaves line drawing too
    {"ISO-8859-1", "xterm", &kXtermLines, 'q', "q", Set::kText},                // a letter must leave line drawing
    // ASCII has nothing above 0x7E: line drawing where it can, else stand-ins.
    {kAscii, "screen", &kScreenLines, 0xDB, "0", Set::kLineDrawing},            // █
    {kAscii, "screen", &kScreenLines, 0xB0, "h", Set::kLineDrawing},            // ░ as the board
    {kAscii, "xterm", &kXtermLines, 0xB0, "a", Set::kLineDrawing},              // ░ as the checkerboard
    {kAscii, "screen", &kScreenLines, 0xF8, "f", Set::kLineDrawing},            // °
    {kAscii, "screen", &kScreenLines, 0x9C, "}", Set::kLineDrawing},            // £
    {kAscii, "screen", &kScreenLines, 0x1B, ",", Set::kLineDrawing},            // ←
    {kAscii, "screen", &kScreenLines, 0x82, "e", Set::kText},                   // é
    {kAscii, "none", &kNoLines, 0xCD, "=", Set::kText},
    {kAscii, "none", &kNoLines, 0xBA, "|", Set::kText},
    {kAscii, "none", &kNoLines, 0xC9, "+", Set::kText},
    {kAscii, "none", &kNoLines, 0xC4, "-", Set::kText},
    {kAscii, "none", &kNoLines, 0xB3, "|", Set::kText},
    {kAscii, "none", &kNoLines, 0xB0, "#", Set::kText},
    {kAscii, "none", &kNoLines, 0xE1, "B", Set::kText},                         // ß
    {kAscii, "none", &kNoLines, 0xFF, " ", Set::kText},
    // KOI8-R keeps ─ at 0x80, a C1 byte: never sent. Its ═ at 0xA0 is fine.
    {"KOI8-R", "none", &kNoLines, 0xC4, "-", Set::kText},
    {"KOI8-R", "none", &kNoLines, 0xCD, "\xA0", Set::kText},
    {"KOI8-R", "xterm", &kXtermLines, 0xCD, "q", Set::kLineDrawing},           // box characters: line drawing first
    // ANSI.SYS's acsc: a byte that is C0 or C1 is no way to draw a character.
    {"ISO-8859-1", "ANSI.SYS", &kAnsiSysLines, 0x1A, ">", Set::kText},          // → would be \x10
    {"ISO-8859-1", "ANSI.SYS", &kAnsiSysLines, 0xDB, "\xDB", Set::kLineDrawing},
    {"ISO-8859-1", "ANSI.SYS", &kAnsiSysLines, 0xC4, "\xC4", Set::kLineDrawing},
    {kAscii, "ANSI.SYS", &kAnsiSysLines, 0x9C, "L", Set::kText},                // £ would be \x9C
};
// clang-format on

TEST(GlyphEncoder, CharactersOutsideUtf8) {
  for (const auto& c : kGlyphCases) {
    const GlyphEncoder glyphs = GlyphEncoder::ForCodeset(c.codeset, *c.lines);
    const Glyph& g = glyphs[c.code];
    const std::string where = std::string(c.codeset) + ", " + c.lines_name + ", code " + std::to_string(c.code);
    EXPECT_EQ(g.View(), c.bytes) << where;
    EXPECT_EQ(static_cast<int>(g.set), static_cast<int>(c.set)) << where;
  }
}

TEST(GlyphEncoder, ShiftSequencesFromTheEntry) {
  const GlyphEncoder screen = GlyphEncoder::ForCodeset(kAscii, kScreenLines);
  EXPECT_EQ(screen.EnterLineDrawing(), "\x0e");
  EXPECT_EQ(screen.LeaveLineDrawing(), "\x0f");
  EXPECT_EQ(screen.EnableLineDrawing(), "\x1b(B\x1b)0");
  EXPECT_FALSE(screen.LineDrawingInPen());
  EXPECT_TRUE(GlyphEncoder::ForCodeset(kAscii, kAnsiSysLines).LineDrawingInPen());
  const GlyphEncoder none = GlyphEncoder::ForCodeset(kAscii, {});
  EXPECT_EQ(none.EnterLineDrawing(), "");
  EXPECT_EQ(none.LeaveLineDrawing(), "");
  EXPECT_EQ(none.EnableLineDrawing(), "");
}

// A shift that is not SO, SI or a plain escape sequence could move the cursor or
// print: the set is then not used at all.
TEST(GlyphEncoder, UnusableShiftsAreNotUsed) {
  struct Case {
    const char* name;
    LineDrawingSet lines;
  };
  // clang-format off
  const Case cases[] = {
      {"no smacs", {kVt100Acsc, "", "\x1b(B", ""}},
      {"no rmacs", {kVt100Acsc, "\x1b(0", "", ""}},
      {"no acsc", {"", "\x1b(0", "\x1b(B", ""}},
      {"a line feed", {kVt100Acsc, "\x1b(0\n", "\x1b(B", ""}},
      {"a bell", {kVt100Acsc, "\x1b(0", "\x07\x1b(B", ""}},
      {"a C1 CSI", {kVt100Acsc, "\x9b" "11m", "\x1b(B", ""}},
      {"a bare ESC at the end", {kVt100Acsc, "\x1b(0\x1b", "\x1b(B", ""}},
      {"an enable with a return", {kVt100Acsc, "\x1b(0", "\x1b(B", "\r\x1b)0"}},
      {"too long", {kVt100Acsc, "\x1b(0" + std::string(20, 'x'), "\x1b(B", ""}},
  };
  // clang-format on
  for (const auto& c : cases) {
    const GlyphEncoder glyphs = GlyphEncoder::ForCodeset(kAscii, c.lines);
    EXPECT_EQ(glyphs[0xCD].View(), "=") << c.name;
    EXPECT_EQ(glyphs.EnterLineDrawing(), "") << c.name;
  }
}

}  // namespace
}  // namespace pavok
