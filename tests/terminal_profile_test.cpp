// SPDX-License-Identifier: MIT
#include "platform/terminal/terminal_profile.h"

#include <gtest/gtest.h>

#include <string>

namespace pavok {
namespace {

TEST(TerminalProfile, ColourModeFromTheEnvironment) {
  struct Case {
    const char* value;
    ColourMode mode;
  };
  const Case cases[] = {
      {nullptr, ColourMode::kTerminal}, {"", ColourMode::kTerminal},  {"pc", ColourMode::kPc},
      {"PC", ColourMode::kPc},          {"Pc", ColourMode::kPc},       {"pcx", ColourMode::kTerminal},
      {"p", ColourMode::kTerminal},     {"ansi", ColourMode::kTerminal},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColourModeFrom(c.value), c.mode) << (c.value ? c.value : "unset");
}

// LC_ALL over LC_CTYPE over LANG, an empty value as if unset.
TEST(TerminalProfile, LocaleNameFromTheEnvironment) {
  struct Case {
    const char *lc_all, *lc_ctype, *lang;
    const char* name;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "C"},          {nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8"},
      {nullptr, "C", "de_DE.UTF-8", "C"},        {"C.UTF-8", "C", "de_DE", "C.UTF-8"},
      {"", "", "fr_FR.ISO-8859-1", "fr_FR.ISO-8859-1"}, {"", nullptr, "", "C"},
  };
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

}  // namespace
}  // namespace pavok
