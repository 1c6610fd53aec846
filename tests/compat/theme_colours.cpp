// SPDX-License-Identifier: MIT
#include "compat/theme_colours.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pavok::compat {
namespace {

// Antialiasing and the terminals' own colour handling stay within this.
constexpr int kTolerance = 48;

// The colour most of a cell's middle shows; its edges may carry a neighbour's.
Rgb GroundOf(const Screenshot& shot, PixelBox cell) {
  std::map<Rgb, int> counts;
  for (int y = cell.y + cell.height / 4; y < cell.y + cell.height - cell.height / 4; ++y)
    for (int x = cell.x + cell.width / 4; x < cell.x + cell.width - cell.width / 4; ++x) ++counts[shot.At(x, y)];
  Rgb best;
  int most = -1;
  for (const auto& [colour, n] : counts)
    if (n > most) {
      best = colour;
      most = n;
    }
  return best;
}

// The blank cells of one look and the colours they showed instead of the theme's.
struct Tally {
  int cells = 0;
  int wrong = 0;
  std::map<Rgb, int> seen;
  std::string first;  // the first wrong cell
};

std::string Describe(const Tally& t, const char* what, const char* theme_part, Rgb expected) {
  std::vector<std::pair<int, Rgb>> by_count;
  for (const auto& [colour, n] : t.seen) by_count.push_back({n, colour});
  std::sort(by_count.rbegin(), by_count.rend());
  std::string out = std::to_string(t.wrong) + " of " + std::to_string(t.cells) + " " + what + " blank cells show ";
  if (by_count.size() == 1) {
    out += HexOf(by_count[0].second);
  } else {
    for (std::size_t i = 0; i < by_count.size() && i < 3; ++i)
      out += (i ? ", " : "") + HexOf(by_count[i].second) + " x" + std::to_string(by_count[i].first);
  }
  out += " (first at " + t.first + "), not the theme's " + theme_part + " " + HexOf(expected);
  // Some right and some wrong: blocks of another colour, as where an erase on a
  // terminal without background colour erase left the terminal's own colour.
  if (t.wrong < t.cells) out += ", in blocks";
  return out;
}

}  // namespace

Verdict ThemeColours(const ReplayedScreen& s, const Screenshot& shot, const CellGeometry& cells, Theme theme) {
  Tally normal, inverted;
  for (int r = 1; r <= ReplayedScreen::kRows; ++r)
    for (int c = 1; c <= ReplayedScreen::kCols; ++c) {
      Cell cell = s.At(r, c);
      Look look = cell.look();
      if (cell.text != " " || look == Look::Other) continue;
      Tally& t = look == Look::Normal ? normal : inverted;
      Rgb expected = look == Look::Normal ? theme.back : theme.fore;
      Rgb ground = GroundOf(shot, cells.Cell(r, c));
      ++t.cells;
      if (Distance(ground, expected) <= kTolerance) continue;
      if (t.wrong++ == 0) t.first = "(" + std::to_string(r) + "," + std::to_string(c) + ")";
      ++t.seen[ground];
    }
  if (normal.cells == 0) return {false, "no blank cell in the normal colours to look at"};
  std::string seen;
  if (normal.wrong) seen = Describe(normal, "normal", "background", theme.back);
  if (inverted.wrong) seen += (seen.empty() ? "" : "; ") + Describe(inverted, "inverted", "foreground", theme.fore);
  if (seen.empty()) return {true, {}};
  return {false, seen};
}

}  // namespace pavok::compat
