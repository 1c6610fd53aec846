// SPDX-License-Identifier: MIT
// Small statistics over the benchmark's samples.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace pavok::bench {

// Reduces samples to single figures and turns durations into fractional numbers. An empty vector
// gives nullopt, leaving the caller to choose what to show. The functions that sort work on their
// own copy. For an even count the median is the upper middle sample: {1, 2, 3, 4} gives 3.
inline std::optional<double> Median(std::vector<double> v) {
  if (v.empty()) return std::nullopt;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

inline std::optional<double> Max(const std::vector<double>& v) {
  if (v.empty()) return std::nullopt;
  return *std::max_element(v.begin(), v.end());
}

inline std::optional<double> Percentile(std::vector<double> v, double p) {
  if (v.empty()) return std::nullopt;
  std::sort(v.begin(), v.end());
  // Rounds to the nearest index: ten samples at p = 0.9 give 8.6, cut to 8, the ninth smallest.
  auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

template <typename Rep, typename Period>
double Ms(std::chrono::duration<Rep, Period> d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

template <typename Rep, typename Period>
double Seconds(std::chrono::duration<Rep, Period> d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace pavok::bench
