// SPDX-License-Identifier: MIT
#include "platform/terminal/glyph_encoder.h"

#include <iconv.h>

#include <optional>

#include "platform/console/cp437.h"
#include "platform/console/utf8.h"
#include "platform/terminal/cp437_fallbacks.h"

namespace pavok {
namespace {

constexpr char kShiftOut = 0x0E;  // SO and SI: the VT100's shifts to G1 and back
constexpr char kShiftIn = 0x0F;
constexpr char kEscape = 0x1B;

// A byte the terminal shows as a character in an 8-bit set: not C0, DEL or C1.
bool Printable8Bit(unsigned char b) { return (b >= 0x20 && b < 0x7F) || b >= 0xA0; }

// A shift sequence the renderer can send without losing track of the cursor: SO,
// SI and escape sequences of printable bytes, short.
bool UsableShift(std::string_view s) {
  if (s.size() > 16 || (!s.empty() && s.back() == kEscape)) return false;
  for (const char c : s)
    if (c != kShiftOut && c != kShiftIn && c != kEscape && (c < 0x20 || c > 0x7E)) return false;
  return true;
}

bool IsSgr(std::string_view s) { return s.size() >= 3 && s[0] == kEscape && s[1] == '[' && s.back() == 'm'; }

// A blank is text too: it would look the same in the line-drawing set on a VT100,
// but mlterm 3.9 draws a space written there as a missing glyph.
Glyph OneByte(char c, Glyph::Set set) {
  Glyph g;
  g.bytes[0] = c;
  g.size = 1;
  g.set = set;
  return g;
}

// Conversions from UTF-8 into the locale's set, one character at a time.
class Converter {
 public:
  explicit Converter(const std::string& codeset) : cd_(iconv_open(codeset.c_str(), "UTF-8")) {}
  ~Converter() {
    if (Open()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The character as one printable byte of the set, if it is one.
  std::optional<char> Byte(char32_t cp) {
    if (!Open()) return std::nullopt;
    std::string in;
    AppendUtf8(in, cp);
    char out[8];
    char* in_ptr = in.data();
    std::size_t in_left = in.size();
    char* out_ptr = out;
    std::size_t out_left = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Any substitution (a count above 0) is not the character itself.
    if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) != 0 || in_left != 0) return std::nullopt;
    if (iconv(cd_, nullptr, nullptr, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) return std::nullopt;
    if (out_ptr - out != 1 || !Printable8Bit(static_cast<unsigned char>(out[0]))) return std::nullopt;
    return out[0];
  }

 private:
  bool Open() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t cd_;
};

// The bytes that draw each VT100 name, from acsc; 0 where it has none.
std::array<char, 128> LineDrawingBytes(std::string_view acsc) {
  std::array<char, 128> bytes{};
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto name = static_cast<unsigned char>(acsc[i]);
    const auto drawn = static_cast<unsigned char>(acsc[i + 1]);
    if (name < 0x80 && Printable8Bit(drawn)) bytes[name] = static_cast<char>(drawn);
  }
  return bytes;
}

std::optional<char> FromLineDrawing(const std::array<char, 128>& drawn, std::string_view names) {
  for (const char name : names)
    if (drawn[static_cast<unsigned char>(name)] != 0) return drawn[static_cast<unsigned char>(name)];
  return std::nullopt;
}

}  // namespace

bool IsUtf8Codeset(std::string_view codeset) {
  std::string plain;
  for (const char c : codeset)
    if (c != '-' && c != '_') plain += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return plain == "utf8";
}

GlyphEncoder::GlyphEncoder() {
  static const std::shared_ptr<const Table> utf8 = [] {
    auto table = std::make_shared<Table>();
    for (int code = 0; code < 256; ++code) {
      std::string bytes;
      AppendUtf8(bytes, Cp437ToUnicode(static_cast<std::uint8_t>(code)));
      Glyph& g = table->glyphs[code];
      g.size = static_cast<std::uint8_t>(bytes.copy(g.bytes.data(), g.bytes.size()));
    }
    return table;
  }();
  table_ = utf8;
}

GlyphEncoder GlyphEncoder::ForCodeset(std::string_view codeset, const LineDrawingSet& line_drawing) {
  if (IsUtf8Codeset(codeset)) return GlyphEncoder();
  auto table = std::make_shared<Table>();
  table->utf8 = false;

  const bool shifts = !line_drawing.enter.empty() && !line_drawing.leave.empty() && UsableShift(line_drawing.enter) &&
                      UsableShift(line_drawing.leave) && UsableShift(line_drawing.enable);
  const std::array<char, 128> drawn = shifts ? LineDrawingBytes(line_drawing.acsc) : std::array<char, 128>{};
  Converter converter{std::string(codeset)};
  bool any_drawn = false;

  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const char32_t cp = Cp437ToUnicode(c);
    Glyph& g = table->glyphs[code];
    if (cp >= 0x20 && cp < 0x7F) {
      g = OneByte(static_cast<char>(cp), Glyph::Set::kText);
      continue;
    }
    const LineDrawingNames names = Cp437LineDrawing(c);
    std::optional<char> line = FromLineDrawing(drawn, names.names);
    std::optional<char> own;
    if (!(names.box && line)) own = converter.Byte(cp);
    if (own) {
      g = OneByte(*own, Glyph::Set::kText);
    } else if (line) {
      g = OneByte(*line, Glyph::Set::kLineDrawing);
      any_drawn = true;
    } else {
      g = OneByte(Cp437AsciiStandIn(c), Glyph::Set::kText);
    }
  }
  if (any_drawn) {
    table->enter = line_drawing.enter;
    table->leave = line_drawing.leave;
    table->enable = line_drawing.enable;
    table->in_pen = IsSgr(line_drawing.enter) || IsSgr(line_drawing.leave);
  }
  return GlyphEncoder(std::move(table));
}

}  // namespace pavok
