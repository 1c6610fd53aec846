// SPDX-License-Identifier: MIT
#include "platform/terminal/terminal_profile.h"

#include <errno.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/console/utf8.h"
#include "platform/terminal/glyph_encoder.h"
#include "platform/terminal/terminfo.h"

namespace pavok {
namespace {

// Reduces the locale variables to a character set name and the terminfo entry to a few switches.
// The set's name goes to the glyph encoder along with the entry's line-drawing strings; given to
// InputCharsetFor, such a name is instead opened in iconv and its upper 128 bytes are tried one at
// a time. Terminfo strings are compared whole with fixed sequences. Nothing is kept between calls,
// so they need no particular order.
constexpr const char* kAscii = "ANSI_X3.4-1968";  // what glibc calls the C locale's set

// The part of language_TERRITORY.codeset@modifier between the dot and the at.
std::string CodesetInName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return "";
  // Searched from the dot on, so the length below cannot go negative. In sr_RS.UTF-8@latin the dot
  // is at 5 and the at at 11, which takes 5 characters from position 6: UTF-8.
  const std::size_t at = name.find('@', dot);
  return name.substr(dot + 1, at == std::string::npos ? std::string::npos : at - dot - 1);
}

// Conversions from a character set into UTF-8.
class ToUtf8 {
 public:
  explicit ToUtf8(const std::string& codeset) : cd_(iconv_open("UTF-8", codeset.c_str())) {}
  ~ToUtf8() {
    if (Open()) iconv_close(cd_);
  }
  // The descriptor has one owner; a copy would close it a second time.
  ToUtf8(const ToUtf8&) = delete;
  ToUtf8& operator=(const ToUtf8&) = delete;

  // iconv_open reports failure as -1, not null. Byte may be called only when this holds.
  bool Open() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // What one byte alone is in the set: a code point, 0 for none, or nothing when it
  // only begins a character of several bytes.
  std::optional<char32_t> Byte(std::uint8_t b) {
    char in[1] = {static_cast<char>(b)};
    char out[8];
    char* in_ptr = in;
    std::size_t in_left = 1;
    char* out_ptr = out;
    std::size_t out_left = sizeof out;
    // Back to the initial state, so that an incomplete or shifting byte tried earlier cannot
    // colour this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1))
      return errno == EINVAL ? std::nullopt : std::optional<char32_t>(U'\0');
    // A set that combines characters may hold this one back until told no more come.
    if (iconv(cd_, nullptr, nullptr, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) return U'\0';
    const std::string_view utf8(out, static_cast<std::size_t>(out_ptr - out));
    std::size_t pos = 0;
    const std::optional<char32_t> cp = DecodeUtf8(utf8, pos);
    // A byte that yields more than one code point leaves pos short of the end and counts as none.
    return cp && pos == utf8.size() ? *cp : U'\0';
  }

 private:
  iconv_t cd_;
};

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
  if (locale_t locale = newlocale(LC_CTYPE_MASK, name.c_str(), locale_t{})) {
    // Copied before freelocale, which may invalidate the string nl_langinfo_l returned.
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    if (!codeset.empty()) return codeset;
  }
  return named.empty() ? kAscii : named;
}

std::string TerminalCodeset() {
  return LocaleCodeset(CtypeLocaleName(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")));
}

InputCharset InputCharsetFor(std::string_view codeset) {
  if (IsUtf8Codeset(codeset)) return {};
  ToUtf8 converter{std::string(codeset)};
  if (!converter.Open()) return {};
  std::array<char32_t, 128> unicode{};
  bool any = false;
  for (std::size_t i = 0; i < unicode.size(); ++i) {
    // Index i stands for byte 0x80 + i: in ISO-8859-1, index 0x69 is byte 0xE9 and holds U+00E9.
    const std::optional<char32_t> cp = converter.Byte(static_cast<std::uint8_t>(0x80 + i));
    if (!cp) return {};  // a multibyte set
    unicode[i] = *cp;
    any = any || *cp != 0;
  }
  // In plain ASCII all 128 bytes fail to convert, so any stays false and the default is returned.
  return any ? InputCharset::EightBit(unicode) : InputCharset();
}

RowEditing RowEditingFor(const TerminfoEntry& entry) {
  RowEditing rows;
  // All three must match, or none is used. The D stands in a literal of its own because it is a
  // hex digit and would otherwise be read as part of \x1b.
  rows.region = entry.csr == "\x1b[%i%p1%d;%p2%dr" &&
                (entry.ind == "\n" || entry.ind ==
                                          "\x1b"
                                          "D") &&
                entry.ri == "\x1bM";
  if (rows.region) {
    // Two forms of ind are accepted, so the one found is passed on.
    rows.index = entry.ind;
    rows.reverse_index = entry.ri;
  }
  rows.insert_delete = entry.il1 == "\x1b[L" && entry.dl1 == "\x1b[M";
  rows.by_count = rows.insert_delete && entry.il == "\x1b[%p1%dL" && entry.dl == "\x1b[%p1%dM";
  rows.erase_line = entry.el == "\x1b[K";
  return rows;
}

RendererOptions TerminalRendererOptions() {
  RendererOptions options;
  options.colours = ColourModeFrom(std::getenv("PAVOK_COLOURS"));
  const std::optional<TerminfoEntry> entry = LoadTerminfo();
  // Without an entry this stays empty and bce and rows keep their defaults; the glyphs still
  // follow the locale.
  LineDrawingSet line_drawing;
  if (entry) {
    options.bce = entry->bce;
    options.rows = RowEditingFor(*entry);
    line_drawing = {entry->acsc, entry->smacs, entry->rmacs, entry->enacs};
  }
  options.glyphs = GlyphEncoder::ForCodeset(TerminalCodeset(), line_drawing);
  return options;
}

}  // namespace pavok
