// SPDX-License-Identifier: MIT
// The program's variables, shared by start-up, menu, selection loop and pages.
#pragma once

#include <cstdint>
#include <string>

namespace pavokdem {

// What PollKey() last returned.
extern std::string KeyText;
// PavokInt's outputs.
extern std::int16_t Ck, Buttons;
// PavokKey's outputs.
extern std::int16_t Mk, PRow, PCol, RRow, RCol;
// 0 to 9; on the menu also the one box drawn highlighted (0: none).
extern int Selection;
// The texts last painted on the clock line.
extern std::string ShownDate, ShownTime;

// As at program entry.
void ResetState();

}  // namespace pavokdem
