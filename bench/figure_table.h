// SPDX-License-Identifier: MIT
// A table of figures, each beside its goal and whether it met it.
#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace pavok::bench {

class Figures {
 public:
  void Report(std::string name, std::string goal, std::optional<double> value, const char* format, bool met) {
    char text[64] = "-";
    if (value) std::snprintf(text, sizeof text, format, *value);
    list_.push_back({std::move(name), std::move(goal), text, value && met ? "met" : "NOT MET"});
  }

  void Print() const {
    std::size_t width = 0;
    for (const auto& f : list_) width = std::max(width, f.name.size());
    std::printf("\n%-*s  %-20s  %-16s  %s\n", static_cast<int>(width), "figure", "goal", "measured", "");
    for (const auto& f : list_)
      std::printf("%-*s  %-20s  %-16s  %s\n", static_cast<int>(width), f.name.c_str(), f.goal.c_str(),
                  f.measured.c_str(), f.verdict);
  }

 private:
  struct Figure {
    std::string name;
    std::string goal;
    std::string measured;
    const char* verdict;  // "met" or "NOT MET"
  };
  std::vector<Figure> list_;
};

}  // namespace pavok::bench
