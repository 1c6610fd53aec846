// SPDX-License-Identifier: MIT
#include "platform/terminal/terminal_profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pavok {
namespace {

TEST(TerminalProfile, ColourModeFromTheEnvironment) {
  struct Case {
    const char* value;
    ColourMode mode;
  };
  // clang-format off
  const Case cases[] = {
      {nullptr, ColourMode::kTerminal}, {"", ColourMode::kTerminal},  {"pc", ColourMode::kPc},
      {"PC", ColourMode::kPc},          {"Pc", ColourMode::kPc},       {"pcx", ColourMode::kTerminal},
      {"p", ColourMode::kTerminal},     {"ansi", ColourMode::kTerminal},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(ColourModeFrom(c.value), c.mode) << (c.value ? c.value : "unset");
}

// Row editing only where the entry has the very sequences the renderer sends.
TEST(TerminalProfile, RowEditingFromTheEntry) {
  TerminfoEntry xterm;
  xterm.csr = "\x1b[%i%p1%d;%p2%dr";
  xterm.ind = "\n";
  xterm.ri = "\x1bM";
  xterm.il1 = "\x1b[L";
  xterm.dl1 = "\x1b[M";
  xterm.il = "\x1b[%p1%dL";
  xterm.dl = "\x1b[%p1%dM";
  xterm.el = "\x1b[K";
  RowEditing all;
  all.region = true;
  all.index = "\n";
  all.reverse_index = "\x1bM";
  all.insert_delete = all.by_count = all.erase_line = true;
  struct Case {
    const char* name;
    std::function<void(TerminfoEntry&)> change;
    std::function<void(RowEditing&)> expected;
  };
  const Case cases[] = {
      {"xterm's", [](TerminfoEntry&) {}, [](RowEditing&) {}},
      {"index as ESC D",
       [](TerminfoEntry& e) {
         e.ind =
             "\x1b"
             "D";
       },
       [](RowEditing& r) {
         r.index =
             "\x1b"
             "D";
       }},
      {"a region numbered from 0 (no %i)", [](TerminfoEntry& e) { e.csr = "\x1b[%p1%d;%p2%dr"; },
       [](RowEditing& r) { r = RowEditing{false, "", "", true, true, true}; }},
      {"no reverse index", [](TerminfoEntry& e) { e.ri.clear(); },
       [](RowEditing& r) { r = RowEditing{false, "", "", true, true, true}; }},
      {"an index that is no line feed", [](TerminfoEntry& e) { e.ind = "\x1b[S"; },
       [](RowEditing& r) { r = RowEditing{false, "", "", true, true, true}; }},
      {"one line at a time", [](TerminfoEntry& e) { e.il.clear(); }, [](RowEditing& r) { r.by_count = false; }},
      {"no delete line", [](TerminfoEntry& e) { e.dl1.clear(); },
       [](RowEditing& r) { r.insert_delete = r.by_count = false; }},
      {"another erase", [](TerminfoEntry& e) { e.el = "\x1b[0K"; }, [](RowEditing& r) { r.erase_line = false; }},
      {"none", [](TerminfoEntry& e) { e = TerminfoEntry{}; }, [](RowEditing& r) { r = RowEditing{}; }},
  };
  for (const auto& c : cases) {
    TerminfoEntry entry = xterm;
    c.change(entry);
    RowEditing expected = all;
    c.expected(expected);
    EXPECT_TRUE(RowEditingFor(entry) == expected) << c.name;
  }
}

// LC_ALL over LC_CTYPE over LANG, an empty value as if unset.
TEST(TerminalProfile, LocaleNameFromTheEnvironment) {
  struct Case {
    const char *lc_all, *lc_ctype, *lang;
    const char* name;
  };
  // clang-format off
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "C"},          {nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8"},
      {nullptr, "C", "de_DE.UTF-8", "C"},        {"C.UTF-8", "C", "de_DE", "C.UTF-8"},
      {"", "", "fr_FR.ISO-8859-1", "fr_FR.ISO-8859-1"}, {"", nullptr, "", "C"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(CtypeLocaleName(c.lc_all, c.lc_ctype, c.lang), c.name);
}

TEST(TerminalProfile, LocaleCodesets) {
  struct Case {
    const char* name;
    const char* codeset;
  };
  const Case cases[] = {
      {"C", "ANSI_X3.4-1968"},
      {"POSIX", "ANSI_X3.4-1968"},
      {"C.UTF-8", "UTF-8"},
      {"C.utf8", "UTF-8"},
      // Not installed here: what the name says, else the C locale's ASCII.
      {"xx_YY.utf8@euro", "UTF-8"},
      {"xx_YY.ISO-8859-1", "ISO-8859-1"},
      {"xx_YY.KOI8-R@mod", "KOI8-R"},
      {"xx_YY", "ANSI_X3.4-1968"},
      {"/no/such/locale", "ANSI_X3.4-1968"},
  };
  for (const auto& c : cases) EXPECT_EQ(LocaleCodeset(c.name), c.codeset) << c.name;
}

// iconv's tables, so no locale need be installed: each byte is its own character,
// with the code page 437 code it has, 0 for none.
TEST(TerminalProfile, EightBitSetsAreReadByteByByte) {
  struct Case {
    const char* codeset;
    unsigned char byte;
    int code;
  };
  // clang-format off
  const Case cases[] = {
      {"ISO-8859-1", 0xE9, 130},  {"ISO-8859-1", 0xFC, 129},  {"ISO-8859-1", 0xBD, 171}, {"ISO-8859-1", 0xA0, 255},
      {"ISO-8859-1", 0x85, 0},    {"ISO-8859-1", 0x9B, 0},    {"ISO-8859-1", 0xA4, 0},
      // ISO-8859-15: œ and € where ISO-8859-1 has ½ and ¤.
      {"ISO-8859-15", 0xE9, 130}, {"ISO-8859-15", 0xBD, 0},   {"ISO-8859-15", 0xA4, 0},
      // CP1252 gives most of C1 printable characters: ƒ, but € and › have no code.
      {"CP1252", 0x83, 159},      {"CP1252", 0x80, 0},        {"CP1252", 0x9B, 0},       {"CP1252", 0xE9, 130},
      // KOI8-R: box drawing, then Cyrillic, which code page 437 lacks.
      {"KOI8-R", 0x80, 196},      {"KOI8-R", 0x81, 179},      {"KOI8-R", 0xC1, 0},
      // TCVN5712-1 combines accents, so iconv holds each letter back until told the
      // input has ended: à.
      {"TCVN5712-1", 0xB5, 133},
  };
  // clang-format on
  for (const auto& c : cases) {
    const InputCharset charset = InputCharsetFor(c.codeset);
    EXPECT_FALSE(charset.Utf8()) << c.codeset;
    EXPECT_EQ(charset.Code(c.byte), c.code) << c.codeset << " byte " << int{c.byte};
  }
}

// UTF-8 itself; the C locale's ASCII, under which terminals often send UTF-8; sets
// whose characters take several bytes; a set iconv does not know.
TEST(TerminalProfile, OtherSetsAreReadAsUtf8) {
  for (const char* codeset :
       {"UTF-8", "utf8", "ANSI_X3.4-1968", "EUC-JP", "GB18030", "SHIFT_JIS", "BIG5", "NO-SUCH-SET"})
    EXPECT_TRUE(InputCharsetFor(codeset).Utf8()) << codeset;
}

}  // namespace
}  // namespace pavok
