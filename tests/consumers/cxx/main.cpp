// SPDX-License-Identifier: MIT
// A C++ program that uses the installed library, built through find_package and
// through pkg-config. Run with standard input not a terminal: the console starts
// headless and no mouse driver is installed, so every routine must see "no mouse".
// PAVOK_EXPECTED_VERSION is the version its build system found the package at.
#include <PAVOKCOM.h>
#include <PAVOKTRM.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <type_traits>

// The block is four 16-bit words in this order, as applications lay it out.
static_assert(std::is_standard_layout_v<PavokCommon>);
static_assert(sizeof(PavokCommon) == 8);
static_assert(offsetof(PavokCommon, PavokComInt) == 0);
static_assert(offsetof(PavokCommon, PavokComCsr) == 2);
static_assert(offsetof(PavokCommon, PavokComPen) == 4);
static_assert(offsetof(PavokCommon, PavokComRC) == 6);
static_assert(std::is_same_v<decltype(Pavok.PavokComRC), std::int16_t>);
static_assert(std::string_view(PAVOK_VERSION_STRING) == PAVOK_EXPECTED_VERSION);

namespace {

int failures = 0;

void Check(const char* what, long got, long want) {
  if (got != want) {
    std::printf("C++ consumer: %s: expected %ld, got %ld\n", what, want, got);
    ++failures;
  }
}

}  // namespace

int main() {
  std::int16_t ck = 99, buttons = 99;
  std::int16_t mk = 91, prow = 92, pcol = 93, rrow = 94, rcol = 95;

  if (std::string_view(PavokVersion()) != PAVOK_VERSION_STRING) {
    std::printf("C++ consumer: PavokVersion() is \"%s\", the headers " PAVOK_VERSION_STRING "\n", PavokVersion());
    ++failures;
  }

  Check("PavokConsoleStart without a terminal", PavokConsoleStart(), 0);

  PavokLoc(1, 1);
  Check("PavokLoc(1, 1) before PavokInt: PavokComRC", Pavok.PavokComRC, -1);

  PavokInt(ck, buttons);  // the reference overload
  Check("PavokInt: Ck", ck, 0);
  Check("PavokInt: Buttons", buttons, 0);
  Check("PavokInt: PavokComInt", Pavok.PavokComInt, 0);
  Check("PavokInt: PavokComRC", Pavok.PavokComRC, 0);

  PavokSet(1);
  Check("PavokSet(1): PavokComRC", Pavok.PavokComRC, -1);
  Check("PavokSet(1): PavokComCsr", Pavok.PavokComCsr, 0);
  PavokLoc(1, 1);
  Check("PavokLoc(1, 1): PavokComRC", Pavok.PavokComRC, -1);
  PavokKey(mk, prow, pcol, rrow, rcol);  // the reference overload
  Check("PavokKey: PavokComRC", Pavok.PavokComRC, -1);
  Check("PavokKey: PRow untouched", prow, 92);
  Check("PavokKey: RRow untouched", rrow, 94);

  PavokConsoleEnd();
  if (failures != 0) return 1;
  std::printf("C++ consumer: ok\n");
  return 0;
}
