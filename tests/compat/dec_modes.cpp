// SPDX-License-Identifier: MIT
#include "compat/dec_modes.h"

#include <vector>

namespace pavok::compat {

std::map<int, bool> FinalDecModes(std::string_view output) {
  std::map<int, bool> modes;
  for (std::size_t at = output.find("\x1b[?"); at != std::string_view::npos; at = output.find("\x1b[?", at + 1)) {
    std::vector<int> numbers{0};
    std::size_t i = at + 3;
    for (; i < output.size(); ++i) {
      char c = output[i];
      if (c >= '0' && c <= '9') {
        if (numbers.back() < 100000) numbers.back() = numbers.back() * 10 + (c - '0');
      } else if (c == ';') {
        numbers.push_back(0);
      } else {
        break;
      }
    }
    if (i == output.size() || (output[i] != 'h' && output[i] != 'l')) continue;
    for (int n : numbers) modes[n] = output[i] == 'h';
  }
  return modes;
}

}  // namespace pavok::compat
