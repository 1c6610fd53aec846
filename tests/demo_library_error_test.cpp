// SPDX-License-Identifier: MIT
// The library-error stop at each kind of call site.
//
// The library sets a non-zero result code only when it has no mouse or a parameter
// is out of range, and the program calls it only with a mouse and with fixed, valid
// parameters, so no real run reaches the stop. These tests inject the code: the
// scripted driver writes it into the common block during the chosen call, as a
// faulty library would leave it. The screens are the program's own, at the call
// sites where the stop would begin.
#include <gtest/gtest.h>

#include "PAVOKCOM.h"
#include "demo/pavokdem.h"
#include "demo_screen_test.h"
#include "platform/console/cp437.h"
#include "platform/runtime/console_calls.h"

namespace {

using demo_test::Padded;
using demo_test::StillMouse;
using pavok::testing::Keys;
using pavok::testing::Options;
using pavok::testing::RowOf;
using pavok::testing::RunScript;
using pavok::testing::Step;

namespace texts = pavok::demo_texts;

const std::string kReport = "Unprintable error in module PAVOKDEM at address ";

struct ErrorCase {
  const char* name;
  std::vector<Step> steps;
  std::int16_t function;  // the driver call during which the code is injected
  int occurrence;         // its n-th call (from 1)
  bool on_page_only;      // count only calls made while a help page is shown
  std::int16_t code;
  std::string_view message;
  int error_row;               // where "Error #" stands
  std::string error_row_rest;  // what the row still shows after the message
  int untouched_row;           // the row between, with what it showed before
  std::string untouched;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

const std::string kMenuEmpty(texts::MenuRow(4));
const std::string kMenuRule(texts::MenuRow(3));

class LibraryErrorStop : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LibraryErrorStop, NamesTheRoutineAndStopsWithFatalError200) {
  const ErrorCase& c = GetParam();
  StillMouse mouse;
  int seen = 0;
  mouse.on_call = [&](std::int16_t function) {
    if (function != c.function) return;
    if (c.on_page_only && pavok::Utf8FromCp437(pavok::ScreenMemory().RowText(23)) != texts::kPageReturnLine) return;
    if (++seen == c.occurrence) Pavok.PavokComRC = c.code;
  };
  Options options;
  options.driver = &mouse;
  const auto run = RunScript(c.steps, &RunDemo, options);

  ASSERT_TRUE(run.ended) << c.name;
  EXPECT_EQ(run.status, 0) << c.name;
  ASSERT_EQ(seen, c.occurrence) << c.name << ": the call was not reached";
  // Nothing more reaches the driver: in particular the mouse cursor is not hidden.
  EXPECT_EQ(mouse.functions.back(), c.function) << c.name;
  // WriteNumber gives a space or "-", the digits and a space.
  const std::string error_row = std::string("Error #") + (c.code < 0 ? "" : " ") + std::to_string(c.code) + " " +
                                std::string(c.message) + c.error_row_rest;
  EXPECT_EQ(RowOf(run.final, c.error_row), error_row) << c.name;
  EXPECT_EQ(RowOf(run.final, c.untouched_row), c.untouched) << c.name;
  EXPECT_EQ(RowOf(run.final, c.untouched_row + 1).rfind(kReport, 0), 0u)
      << c.name << ": row " << c.untouched_row + 1 << " is [" << RowOf(run.final, c.untouched_row + 1) << "]";
}

// The rest of a row after `prefix_length` characters of it were overwritten.
std::string RestOf(const std::string& utf8_row, std::size_t prefix_length) {
  std::size_t skipped = 0, i = 0;
  while (skipped < prefix_length) {
    ++i;
    while (i < utf8_row.size() && (static_cast<unsigned char>(utf8_row[i]) & 0xC0) == 0x80) ++i;
    ++skipped;
  }
  return utf8_row.substr(i);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CallSites, LibraryErrorStop,
    ::testing::Values(
        // Start-up: below the title, where the mouse report would begin.
        ErrorCase{"PavokInt", {}, 0, 1, false, 1, "returned by PavokInt.", 7, std::string(49, ' '), 8, Padded("")},
        // Menu build, at PavokWin's last driver call: after the last box, so on row 20.
        ErrorCase{"PavokWin", {Keys("x")}, 8, 1, false, 1, "returned by PavokWin.", 20, RestOf(kMenuEmpty, 31), 21, kMenuRule},
        // The loop turning the mouse cursor on before its first pass.
        ErrorCase{"PavokSet_cursor_on", {Keys("x")}, 1, 1, false, -1, "returned by PavokSet.", 20, RestOf(kMenuEmpty, 31), 21, kMenuRule},
        // After the clock painting: the cursor waits at the end of row 2.
        ErrorCase{"PavokSet_after_clock", {Keys("x")}, 1, 2, false, 3, "returned by PavokSet.", 3, RestOf(kMenuRule, 31), 4, kMenuEmpty},
        ErrorCase{"PavokKey_menu", {Keys("x")}, 3, 1, false, 4, "returned by PavokKey.", 20, RestOf(kMenuEmpty, 31), 21, kMenuRule},
        // A page's wait, before its clock is painted: below page 1's last row.
        ErrorCase{"PavokKey_page", {Keys("x"), Keys("\t\r")}, 3, 1, true, 1, "returned by PavokKey.", 20, std::string(49, ' '), 21,
                  Padded("")}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
// clang-format on

}  // namespace
