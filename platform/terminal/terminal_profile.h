// SPDX-License-Identifier: MIT
// The renderer's options for the terminal the program runs on, from the
// environment: PAVOK_COLOURS, the terminfo entry for TERM, and the character set of
// the locale, read without changing the program's own locale.
#pragma once

#include <string>

#include "platform/terminal/renderer.h"

namespace pavok {

// "pc" (in any case) asks for the PC's explicit colours; anything else, or unset,
// for the terminal's own.
ColourMode ColourModeFrom(const char* pavok_colours);

// The locale LC_CTYPE takes from the environment, as newlocale(..., "", ...) would:
// LC_ALL, else LC_CTYPE, else LANG, else "C"; empty values do not count.
std::string CtypeLocaleName(const char* lc_all, const char* lc_ctype, const char* lang);

// The character set of a locale, as nl_langinfo(CODESET) names it. C, POSIX and
// names that say UTF-8 are known from the name; others are looked up through
// newlocale. A locale that is not installed has the set its name says, else ASCII.
std::string LocaleCodeset(const std::string& name);

RendererOptions TerminalRendererOptions();

}  // namespace pavok
