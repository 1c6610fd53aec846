// SPDX-License-Identifier: MIT
// A screenshot as a grid of colours, read from a binary PPM (P6, 8 bits a channel)
// such as `convert shot.png ppm:shot.ppm` writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pavok::compat {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the 0 of a defaulted <=> for a null pointer.
  friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

// "#rrggbb".
std::optional<Rgb> ParseRgb(std::string_view text);
std::string HexOf(Rgb colour);
// The largest difference in any one channel.
int Distance(Rgb a, Rgb b);

class Screenshot {
 public:
  // Nothing, with the reason in `error`, when the file is no P6 PPM.
  static std::optional<Screenshot> ReadPpm(const std::string& path, std::string* error);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Black outside the picture.
  Rgb At(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace pavok::compat
