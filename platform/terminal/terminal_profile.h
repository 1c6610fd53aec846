// SPDX-License-Identifier: MIT
// The renderer's options and the input's character set for the terminal the
// program runs on, from the environment: PAVOK_COLOURS, the terminfo entry for TERM,
// and the character set of the locale, read without changing the program's own
// locale.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/input_decoder.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/terminfo.h"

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

// The character set of the locale LC_CTYPE takes from the environment.
std::string TerminalCodeset();

// How typed text in a character set is read. An 8-bit set, whose bytes from 0x80 on
// are each one character (ISO-8859-1, KOI8-R, CP1252...), byte by byte. Anything
// else as UTF-8: UTF-8 itself, a set with nothing above ASCII (the C locale's, where
// terminals often send UTF-8 all the same), a multibyte set, one iconv lacks.
InputCharset InputCharsetFor(std::string_view codeset);

// The row editing of an entry: each capability where the entry has it in the form
// the renderer sends (xterm's and the other ANSI terminals'), padding left out.
RowEditing RowEditingFor(const TerminfoEntry& entry);

RendererOptions TerminalRendererOptions();

}  // namespace pavok
