// SPDX-License-Identifier: MIT
// Register records for driver tests: built from the four that matter, and compared
// field by field.
#pragma once

#include <cstdint>
#include <string>

#include "platform/mouse/mouse_driver.h"

namespace pavok::testing {

inline Registers Regs(int ax, int bx = 0, int cx = 0, int dx = 0) {
  Registers r;
  r.AX = static_cast<std::int16_t>(ax);
  r.BX = static_cast<std::int16_t>(bx);
  r.CX = static_cast<std::int16_t>(cx);
  r.DX = static_cast<std::int16_t>(dx);
  return r;
}

// The first register that differs, as "BX: got 0, want 1"; empty when none does.
inline std::string RegisterDifference(const Registers& got, const Registers& want) {
  struct Field {
    const char* name;
    std::int16_t Registers::*member;
  };
  // clang-format off
  static constexpr Field kFields[] = {
      {"AX", &Registers::AX}, {"BX", &Registers::BX}, {"CX", &Registers::CX},
      {"DX", &Registers::DX}, {"BP", &Registers::BP}, {"SI", &Registers::SI},
      {"DI", &Registers::DI}, {"FLAGS", &Registers::FLAGS}};
  for (const Field& f : kFields) {
    if (got.*f.member != want.*f.member) {
      return std::string(f.name) + ": got " + std::to_string(got.*f.member) + ", want " +
             std::to_string(want.*f.member);
    }
  }
  // clang-format on
  return "";
}

}  // namespace pavok::testing
