// SPDX-License-Identifier: MIT
#include "platform/terminal/terminal_profile.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string_view>

#include "platform/terminal/glyph_encoder.h"
#include "platform/terminal/terminfo.h"

namespace pavok {
namespace {

constexpr const char* kAscii = "ANSI_X3.4-1968";  // what glibc calls the C locale's set

// The part of language_TERRITORY.codeset@modifier between the dot and the at.
std::string CodesetInName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return "";
  const std::size_t at = name.find('@', dot);
  return name.substr(dot + 1, at == std::string::npos ? std::string::npos : at - dot - 1);
}

}  // namespace

ColourMode ColourModeFrom(const char* pavok_colours) {
  if (!pavok_colours) return ColourMode::kTerminal;
  const std::string_view value(pavok_colours);
  const bool pc = value == "pc" || value == "PC" || value == "Pc" || value == "pC";
  return pc ? ColourMode::kPc : ColourMode::kTerminal;
}

std::string CtypeLocaleName(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* name : {lc_all, lc_ctype, lang})
    if (name && *name) return name;
  return "C";
}

std::string LocaleCodeset(const std::string& name) {
  if (name == "C" || name == "POSIX") return kAscii;
  const std::string named = CodesetInName(name);
  // Loading a locale's data costs a few hundred KiB of resident memory; the common
  // names need none of it.
  if (IsUtf8Codeset(named)) return "UTF-8";
  if (locale_t locale = newlocale(LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0))) {
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    if (!codeset.empty()) return codeset;
  }
  return named.empty() ? kAscii : named;
}

RendererOptions TerminalRendererOptions() {
  RendererOptions options;
  options.colours = ColourModeFrom(std::getenv("PAVOK_COLOURS"));
  const std::optional<TerminfoEntry> entry = LoadTerminfo();
  LineDrawingSet line_drawing;
  if (entry) {
    options.bce = entry->bce;
    line_drawing = {entry->acsc, entry->smacs, entry->rmacs, entry->enacs};
  }
  const std::string locale = CtypeLocaleName(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  options.glyphs = GlyphEncoder::ForCodeset(LocaleCodeset(locale), line_drawing);
  return options;
}

}  // namespace pavok
