// SPDX-License-Identifier: MIT
// A terminal's key and the modifiers held with it, as the PC's keyboard service
// (INT 16h function 10h) returned them: one character, or code 0 and a scan code.
#pragma once

#include <cstdint>
#include <string>

namespace pavok {

// The keys whose codes change with Shift, Ctrl or Alt, apart from the characters.
enum class PcKey : std::uint8_t {
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kTab,
  kEnter,
  kBackspace,
  kEsc,
};

// The key's text with the PAVOK_MOD_ bits held. Alt counts before Ctrl and Ctrl
// before Shift, as the PC's keyboard service took them; where the PC has no code
// for the one that counts, the next one down gives it (Ctrl+Esc is Esc).
std::string PcKeyText(PcKey key, int modifiers);

// A character typed with the modifiers held, `c` a Unicode code point (a letter
// as the terminal gives it, either case). Alt with a letter, a digit or a
// punctuation key of the PC's US layout is its extended code; Ctrl with a letter
// or with [ \ ] ^ _ (6 and - too) is its control character; anything else is the
// character itself, in code page 437. Empty when the character has no code page
// 437 code, or is a control character (which only the keys above make).
std::string PcCharText(char32_t c, int modifiers);

// The PAVOK_MOD_ bits of a modifier parameter as xterm and the kitty keyboard
// protocol send it: 1 plus bits 1 Shift, 2 Alt, 4 Ctrl, 8 Meta (taken as Alt),
// and kitty's 32 Meta (Alt too), 64 Caps Lock, 128 Num Lock. 0 for none, and for
// a parameter below 1.
int ModifiersOfParameter(int parameter);

// The flag byte of the PC's keyboard service (INT 16h function 02h) for the
// PAVOK_MOD_ bits: a terminal does not say which Shift, so Shift is the left one;
// Caps Lock and Num Lock as reported; Scroll Lock and Insert never.
std::uint8_t ShiftFlagsOf(int modifiers);

}  // namespace pavok
