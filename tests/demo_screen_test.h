// SPDX-License-Identifier: MIT
// Shared by the demo's screen tests: whole-screen and row expectations with a
// message naming the first differing row, and a scripted mouse driver. The texts
// expected come from support/demo_texts.h.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/driver_vector.h"
#include "support/demo_texts.h"
#include "support/scoped_interpreter.h"
#include "support/script_host.h"

namespace demo_test {

using pavok::testing::Screen;

// 25 rows of 80 characters, UTF-8, as the user sees them.
using ScreenRows = std::array<std::string, 25>;

inline std::size_t CodePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// Rows `first`, first + 1, ... of `screen` against `want`.
inline ::testing::AssertionResult RowsAre(const Screen& screen, int first, std::span<const std::string> want) {
  for (std::size_t i = 0; i < want.size(); ++i) {
    const int row = first + static_cast<int>(i);
    if (CodePoints(want[i]) != 80)
      return ::testing::AssertionFailure()
             << "expectation for row " << row << " has " << CodePoints(want[i]) << " characters, not 80";
    const std::string got = pavok::testing::RowOf(screen, row);
    if (got != want[i])
      return ::testing::AssertionFailure()
             << "row " << row << " differs\n   got: [" << got << "]\n  want: [" << want[i] << "]";
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult ScreenIs(const Screen& screen, const ScreenRows& want) {
  return RowsAre(screen, 1, want);
}

// A row expectation from a text shorter than 80: padded with blanks.
inline std::string Padded(std::string_view text) {
  std::string row(text);
  row.append(80 - CodePoints(text), ' ');
  return row;
}

// Every cell is in normal video (0x07) except those `reverse` names, which are in
// reverse video (0x70). An empty `reverse` names none.
inline ::testing::AssertionResult AttributesAre(const Screen& screen, const std::function<bool(int, int)>& reverse) {
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const unsigned want = reverse && reverse(row, col) ? 0x70 : 0x07;
      const unsigned got = screen.attr(row, col);
      if (got != want)
        return ::testing::AssertionFailure() << "attribute at row " << row << ", column " << col << " is 0x" << std::hex
                                             << got << ", want 0x" << want;
    }
  }
  return ::testing::AssertionSuccess();
}

// The menu as built, before the first clock repaint.
inline const ScreenRows kMenuScreen = [] {
  ScreenRows rows;
  for (std::size_t i = 0; i < pavok::demo_texts::kMenuRows.size(); ++i)
    rows[i] = std::string(pavok::demo_texts::kMenuRows[i]);
  rows[24] = Padded("");
  return rows;
}();

// Rows 3 to 24 of the menu: everything but the clock line and the message row.
inline ::testing::AssertionResult MenuBodyShown(const Screen& screen) {
  return RowsAre(screen, 3, std::span(kMenuScreen).subspan(2, 22));
}

// The cells of box n (1-9).
inline std::function<bool(int, int)> BoxCells(int n) {
  return [n](int row, int col) { return pavok::demo_texts::BoxOf(row, col) == n; };
}

// n captures under one name: lets the program run a few passes.
inline std::vector<pavok::testing::Step> Idle(int n) {
  return std::vector<pavok::testing::Step>(static_cast<std::size_t>(n), pavok::testing::Capture("idle"));
}

// Each input followed by a few idle passes, so that no two inputs meet in one pass.
inline std::vector<pavok::testing::Step> Apart(const std::vector<pavok::testing::Step>& inputs) {
  std::vector<pavok::testing::Step> steps;
  for (const auto& input : inputs) {
    steps.push_back(input);
    for (const auto& idle : Idle(3)) steps.push_back(idle);
  }
  return steps;
}

using pavok::testing::ScopedInterpreter;

// Concatenated step lists.
inline std::vector<pavok::testing::Step> Script(std::initializer_list<std::vector<pavok::testing::Step>> parts) {
  std::vector<pavok::testing::Step> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A mouse that never moves and never has a button down. Function 0 answers
// AX = -1 and the chosen button code; `on_call`, when set, sees every call after
// the reply is in place.
class StillMouse final : public pavok::MouseDriver {
 public:
  explicit StillMouse(std::int16_t button_code = -1) : button_code_(button_code) {}

  void Interrupt(pavok::Registers& regs) override {
    const std::int16_t function = regs.AX;
    functions.push_back(function);
    switch (function) {
      case 0:
        regs.AX = -1;
        regs.BX = button_code_;
        break;
      case 3:
        regs.BX = 0;
        regs.CX = 320;
        regs.DX = 96;
        break;
      case 6:
        regs.BX = 1;
        regs.CX = 320;
        regs.DX = 96;
        break;
      default: break;
    }
    if (on_call) on_call(function);
  }

  std::vector<std::int16_t> functions;  // every function asked for, in order
  std::function<void(std::int16_t function)> on_call;

 private:
  std::int16_t button_code_;
};

}  // namespace demo_test
