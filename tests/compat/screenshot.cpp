// SPDX-License-Identifier: MIT
#include "compat/screenshot.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace pavok::compat {
namespace {

// The next number of a PPM header, past blanks and # comments.
std::optional<int> HeaderNumber(std::istream& in) {
  // Peeking leaves the character in the stream, so the loop stops with the number's first digit
  // still unread for the extraction below.
  for (int c; (c = in.peek()) != EOF;) {
    if (c == '#') {
      std::string comment;
      std::getline(in, comment);
    } else if (std::isspace(c)) {
      in.get();
    } else {
      break;
    }
  }
  int n = -1;
  // A word, a negative number, one too large for int, or the end of the file all count as no
  // number.
  if (!(in >> n) || n < 0) return std::nullopt;
  return n;
}

}  // namespace

std::optional<Rgb> ParseRgb(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::string digits(text.substr(1));
  char* end = nullptr;
  long value = std::strtol(digits.c_str(), &end, 16);
  if (*end != '\0') return std::nullopt;
  // "#1e90ff" parses to 0x1e90ff, which splits into 30, 144 and 255.
  return Rgb{static_cast<int>(value >> 16 & 0xff), static_cast<int>(value >> 8 & 0xff), static_cast<int>(value & 0xff)};
}

std::string HexOf(Rgb colour) {
  // Seven characters and the closing zero, which is enough while each channel is within 0 to 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

int Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

std::optional<Screenshot> Screenshot::ReadPpm(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  if (!in || !(in >> magic) || magic != "P6") {
    *error = path + ": not a binary PPM";
    return std::nullopt;
  }
  auto width = HeaderNumber(in);
  auto height = HeaderNumber(in);
  auto depth = HeaderNumber(in);
  // A missing depth compares unequal to 255, so it needs no test of its own.
  if (!width || !height || depth != 255) {
    *error = path + ": not an 8-bit PPM";
    return std::nullopt;
  }
  // Extraction stopped right after the depth's last digit; leaving this byte in would shift every
  // channel by one.
  in.get();  // the one blank before the pixels
  Screenshot shot;
  shot.width_ = *width;
  shot.height_ = *height;
  shot.pixels_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (shot.pixels_.size() < static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height) * 3) {
    *error = path + ": cut short";
    return std::nullopt;
  }
  return shot;
}

Rgb Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // Rows lie top to bottom, three bytes a pixel: in a picture 80 wide, (5, 2) starts at (2 * 80 +
  // 5) * 3 = 495.
  std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

}  // namespace pavok::compat
