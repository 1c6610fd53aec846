// SPDX-License-Identifier: MIT
#include "compat/dec_modes.h"

#include <algorithm>
#include <vector>

namespace pavok::compat {

std::map<int, bool> FinalDecModes(std::string_view output) {
  std::map<int, bool> modes;
  for (std::size_t at = output.find("\x1b[?"); at != std::string_view::npos; at = output.find("\x1b[?", at + 1)) {
    // The list starts with one 0, so ESC [ ? h without digits names mode 0, while ESC [ ?
    // 1000;1006h gives two numbers and sets both.
    std::vector<int> numbers{0};
    std::size_t i = at + 3;
    for (; i < output.size(); ++i) {
      char c = output[i];
      if (c >= '0' && c <= '9') {
        // Further digits are dropped from 100000 up, so the largest number kept is 999999 and the
        // int cannot overflow.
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

int KeyboardFlagsLeft(std::string_view output) {
  int left = 0;
  for (std::size_t at = output.find("\x1b["); at != std::string_view::npos; at = output.find("\x1b[", at + 1)) {
    const std::size_t marker = at + 2;
    if (marker >= output.size() || (output[marker] != '>' && output[marker] != '<')) continue;
    // Stays -1 when no digit follows, which keeps CSI < u (pops one) apart from CSI < 0 u (pops
    // none).
    int number = -1;
    std::size_t i = marker + 1;
    for (; i < output.size() && output[i] >= '0' && output[i] <= '9'; ++i) {
      if (number < 100000) number = std::max(number, 0) * 10 + (output[i] - '0');
    }
    if (i == output.size() || output[i] != 'u') continue;
    if (output[marker] == '>') {
      ++left;
    } else {
      // Popping more than is left stops at zero, so push, pop 5, push leaves 1.
      left = std::max(0, left - (number < 0 ? 1 : number));
    }
  }
  return left;
}

}  // namespace pavok::compat
