// SPDX-License-Identifier: MIT
#include "platform/terminal/pc_keys.h"

#include <array>
#include <cstddef>

#include "PAVOKKEY.h"
#include "platform/console/cp437.h"

namespace pavok {
namespace {

// One key's text on the PC: a character, or (char 0) an extended code.
struct Code {
  // Zero marks an extended code, so a Code can't stand for a NUL character; TextOf chooses the
  // form of the text by this field alone.
  std::uint8_t character;
  // Read only when character is 0. Ch leaves it 0, so a plain Tab carries no scan code.
  std::uint8_t scan;
};
constexpr std::uint8_t S(PavokScanCode scan) { return static_cast<std::uint8_t>(scan); }
constexpr Code Ext(PavokScanCode scan) { return {0, S(scan)}; }
constexpr Code Ch(std::uint8_t c) { return {c, 0}; }

// The table fills these four by position and they share one type, so reordering them would swap
// codes with no compile error. There is no column for combinations: PcKeyText picks one column.
struct Row {
  Code plain, shift, ctrl, alt;
};

// In PcKey's order. Shift gives the plain code where the PC's did.
// clang-format off
constexpr std::array<Row, 26> kRows = {{
    {Ext(PAVOK_SCAN_F1), Ext(PAVOK_SCAN_SHIFT_F1), Ext(PAVOK_SCAN_CTRL_F1), Ext(PAVOK_SCAN_ALT_F1)},
    {Ext(PAVOK_SCAN_F2), Ext(PAVOK_SCAN_SHIFT_F2), Ext(PAVOK_SCAN_CTRL_F2), Ext(PAVOK_SCAN_ALT_F2)},
    {Ext(PAVOK_SCAN_F3), Ext(PAVOK_SCAN_SHIFT_F3), Ext(PAVOK_SCAN_CTRL_F3), Ext(PAVOK_SCAN_ALT_F3)},
    {Ext(PAVOK_SCAN_F4), Ext(PAVOK_SCAN_SHIFT_F4), Ext(PAVOK_SCAN_CTRL_F4), Ext(PAVOK_SCAN_ALT_F4)},
    {Ext(PAVOK_SCAN_F5), Ext(PAVOK_SCAN_SHIFT_F5), Ext(PAVOK_SCAN_CTRL_F5), Ext(PAVOK_SCAN_ALT_F5)},
    {Ext(PAVOK_SCAN_F6), Ext(PAVOK_SCAN_SHIFT_F6), Ext(PAVOK_SCAN_CTRL_F6), Ext(PAVOK_SCAN_ALT_F6)},
    {Ext(PAVOK_SCAN_F7), Ext(PAVOK_SCAN_SHIFT_F7), Ext(PAVOK_SCAN_CTRL_F7), Ext(PAVOK_SCAN_ALT_F7)},
    {Ext(PAVOK_SCAN_F8), Ext(PAVOK_SCAN_SHIFT_F8), Ext(PAVOK_SCAN_CTRL_F8), Ext(PAVOK_SCAN_ALT_F8)},
    {Ext(PAVOK_SCAN_F9), Ext(PAVOK_SCAN_SHIFT_F9), Ext(PAVOK_SCAN_CTRL_F9), Ext(PAVOK_SCAN_ALT_F9)},
    {Ext(PAVOK_SCAN_F10), Ext(PAVOK_SCAN_SHIFT_F10), Ext(PAVOK_SCAN_CTRL_F10), Ext(PAVOK_SCAN_ALT_F10)},
    {Ext(PAVOK_SCAN_F11), Ext(PAVOK_SCAN_SHIFT_F11), Ext(PAVOK_SCAN_CTRL_F11), Ext(PAVOK_SCAN_ALT_F11)},
    {Ext(PAVOK_SCAN_F12), Ext(PAVOK_SCAN_SHIFT_F12), Ext(PAVOK_SCAN_CTRL_F12), Ext(PAVOK_SCAN_ALT_F12)},
    {Ext(PAVOK_SCAN_UP), Ext(PAVOK_SCAN_UP), Ext(PAVOK_SCAN_CTRL_UP), Ext(PAVOK_SCAN_ALT_UP)},
    {Ext(PAVOK_SCAN_DOWN), Ext(PAVOK_SCAN_DOWN), Ext(PAVOK_SCAN_CTRL_DOWN), Ext(PAVOK_SCAN_ALT_DOWN)},
    {Ext(PAVOK_SCAN_LEFT), Ext(PAVOK_SCAN_LEFT), Ext(PAVOK_SCAN_CTRL_LEFT), Ext(PAVOK_SCAN_ALT_LEFT)},
    {Ext(PAVOK_SCAN_RIGHT), Ext(PAVOK_SCAN_RIGHT), Ext(PAVOK_SCAN_CTRL_RIGHT), Ext(PAVOK_SCAN_ALT_RIGHT)},
    {Ext(PAVOK_SCAN_HOME), Ext(PAVOK_SCAN_HOME), Ext(PAVOK_SCAN_CTRL_HOME), Ext(PAVOK_SCAN_ALT_HOME)},
    {Ext(PAVOK_SCAN_END), Ext(PAVOK_SCAN_END), Ext(PAVOK_SCAN_CTRL_END), Ext(PAVOK_SCAN_ALT_END)},
    {Ext(PAVOK_SCAN_PGUP), Ext(PAVOK_SCAN_PGUP), Ext(PAVOK_SCAN_CTRL_PGUP), Ext(PAVOK_SCAN_ALT_PGUP)},
    {Ext(PAVOK_SCAN_PGDN), Ext(PAVOK_SCAN_PGDN), Ext(PAVOK_SCAN_CTRL_PGDN), Ext(PAVOK_SCAN_ALT_PGDN)},
    {Ext(PAVOK_SCAN_INS), Ext(PAVOK_SCAN_INS), Ext(PAVOK_SCAN_CTRL_INS), Ext(PAVOK_SCAN_ALT_INS)},
    {Ext(PAVOK_SCAN_DEL), Ext(PAVOK_SCAN_DEL), Ext(PAVOK_SCAN_CTRL_DEL), Ext(PAVOK_SCAN_ALT_DEL)},
    {Ch(PAVOK_KEY_TAB), Ext(PAVOK_SCAN_SHIFT_TAB), Ext(PAVOK_SCAN_CTRL_TAB), Ext(PAVOK_SCAN_ALT_TAB)},
    {Ch(PAVOK_KEY_ENTER), Ch(PAVOK_KEY_ENTER), Ch(PAVOK_KEY_CTRL_ENTER), Ext(PAVOK_SCAN_ALT_ENTER)},
    {Ch(PAVOK_KEY_BACKSPACE), Ch(PAVOK_KEY_BACKSPACE), Ch(PAVOK_KEY_CTRL_BACKSPACE), Ext(PAVOK_SCAN_ALT_BACKSPACE)},
    // The PC's Ctrl+Esc gave Esc.
    {Ch(PAVOK_KEY_ESC), Ch(PAVOK_KEY_ESC), Ch(PAVOK_KEY_ESC), Ext(PAVOK_SCAN_ALT_ESC)},
}};
// clang-format on

std::string TextOf(Code code) {
  if (code.character != 0) return std::string(1, static_cast<char>(code.character));
  // Always two bytes, the first NUL. The braces build the string from a list of characters; built
  // from a C string it would end at the NUL and come out empty. Callers must therefore go by the
  // string's size, not by a terminator.
  return std::string{'\0', static_cast<char>(code.scan)};
}

// Alt with a printable ASCII character of the PC's US layout: the extended code of
// the key that types it, shifted or not; 0 where the key has none.
std::uint8_t AltScan(char32_t c) {
  // Indexed by distance from A, so the entries must stay in alphabetical order; both cases of a
  // letter share one entry, as they share a key.
  static constexpr std::array<std::uint8_t, 26> kLetters = {
      S(PAVOK_SCAN_ALT_A), S(PAVOK_SCAN_ALT_B), S(PAVOK_SCAN_ALT_C), S(PAVOK_SCAN_ALT_D), S(PAVOK_SCAN_ALT_E),
      S(PAVOK_SCAN_ALT_F), S(PAVOK_SCAN_ALT_G), S(PAVOK_SCAN_ALT_H), S(PAVOK_SCAN_ALT_I), S(PAVOK_SCAN_ALT_J),
      S(PAVOK_SCAN_ALT_K), S(PAVOK_SCAN_ALT_L), S(PAVOK_SCAN_ALT_M), S(PAVOK_SCAN_ALT_N), S(PAVOK_SCAN_ALT_O),
      S(PAVOK_SCAN_ALT_P), S(PAVOK_SCAN_ALT_Q), S(PAVOK_SCAN_ALT_R), S(PAVOK_SCAN_ALT_S), S(PAVOK_SCAN_ALT_T),
      S(PAVOK_SCAN_ALT_U), S(PAVOK_SCAN_ALT_V), S(PAVOK_SCAN_ALT_W), S(PAVOK_SCAN_ALT_X), S(PAVOK_SCAN_ALT_Y),
      S(PAVOK_SCAN_ALT_Z),
  };
  if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
  // Each pair of cases is one key of the US layout, unshifted and shifted, so Alt+1 and Alt+! give
  // the same code. Space and characters beyond ASCII fall to the default, and PcCharText then
  // types them as they are.
  switch (c) {
    case '1':
    case '!': return S(PAVOK_SCAN_ALT_1);
    case '2':
    case '@': return S(PAVOK_SCAN_ALT_2);
    case '3':
    case '#': return S(PAVOK_SCAN_ALT_3);
    case '4':
    case '$': return S(PAVOK_SCAN_ALT_4);
    case '5':
    case '%': return S(PAVOK_SCAN_ALT_5);
    case '6':
    case '^': return S(PAVOK_SCAN_ALT_6);
    case '7':
    case '&': return S(PAVOK_SCAN_ALT_7);
    case '8':
    case '*': return S(PAVOK_SCAN_ALT_8);
    case '9':
    case '(': return S(PAVOK_SCAN_ALT_9);
    case '0':
    case ')': return S(PAVOK_SCAN_ALT_0);
    case '-':
    case '_': return S(PAVOK_SCAN_ALT_MINUS);
    case '=':
    case '+': return S(PAVOK_SCAN_ALT_EQUALS);
    case '[':
    case '{': return S(PAVOK_SCAN_ALT_LEFT_BRACKET);
    case ']':
    case '}': return S(PAVOK_SCAN_ALT_RIGHT_BRACKET);
    case ';':
    case ':': return S(PAVOK_SCAN_ALT_SEMICOLON);
    case '\'':
    case '"': return S(PAVOK_SCAN_ALT_QUOTE);
    case '`':
    case '~': return S(PAVOK_SCAN_ALT_BACKQUOTE);
    case '\\':
    case '|': return S(PAVOK_SCAN_ALT_BACKSLASH);
    case ',':
    case '<': return S(PAVOK_SCAN_ALT_COMMA);
    case '.':
    case '>': return S(PAVOK_SCAN_ALT_PERIOD);
    case '/':
    case '?': return S(PAVOK_SCAN_ALT_SLASH);
    default: return 0;
  }
}

// Ctrl with a character: its control character, 0 where it has none.
std::uint8_t ControlOf(char32_t c) {
  // Letters count from 1: c is 'c' - 'a' + 1 = 3, and z is 26 (0x1A), just below the 0x1B that [
  // gives.
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 1);
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c - 'A' + 1);
  switch (c) {
    case '[': return 0x1B;
    case '\\': return 0x1C;
    case ']': return 0x1D;
    // ^ and _ are shifted characters on the US layout, so the unshifted 6 and - of the same keys
    // are taken too: Ctrl+6 gives 0x1E with or without Shift.
    case '^':
    case '6': return 0x1E;
    case '_':
    case '-': return 0x1F;
    default: return 0;
  }
}

}  // namespace

std::string PcKeyText(PcKey key, int modifiers) {
  // The key is the row number with no bounds check, so PcKey and kRows must have the same entries
  // in the same order; a key added to one alone would shift or overrun the lookup.
  const Row& row = kRows[static_cast<std::size_t>(key)];
  // The first modifier that matches decides and the rest are ignored: Ctrl+Alt+F1 gives the Alt
  // code, Ctrl+Shift+Tab the Ctrl one. Lock bits are not looked at.
  if ((modifiers & PAVOK_MOD_ALT) != 0) return TextOf(row.alt);
  if ((modifiers & PAVOK_MOD_CTRL) != 0) return TextOf(row.ctrl);
  if ((modifiers & PAVOK_MOD_SHIFT) != 0) return TextOf(row.shift);
  return TextOf(row.plain);
}

std::string PcCharText(char32_t c, int modifiers) {
  // Without this a raw 0x09 or 0x1B would pass through the ASCII branch below as a Tab or Esc.
  if (c < 0x20 || c == 0x7F) return {};
  // With Alt held, Ctrl is not tried even when the character has no Alt code: Ctrl+Alt+Space falls
  // through and gives a plain space.
  if ((modifiers & PAVOK_MOD_ALT) != 0) {
    if (const std::uint8_t scan = AltScan(c)) return std::string{'\0', static_cast<char>(scan)};
  } else if ((modifiers & PAVOK_MOD_CTRL) != 0) {
    // A zero means no control character, not NUL: Ctrl+1 goes on to the ASCII branch and gives 1.
    if (const std::uint8_t control = ControlOf(c)) return std::string(1, static_cast<char>(control));
  }
  if (c < 0x80) {
    // kitty names a letter by its key, lower case, with Shift held.
    const bool upper = (modifiers & PAVOK_MOD_SHIFT) != 0 && c >= 'a' && c <= 'z';
    // Upper and lower case lie 0x20 apart in ASCII: a (0x61) with Shift becomes A (0x41). Other
    // characters keep their form, since the shifted one depends on the keyboard layout.
    return std::string(1, static_cast<char>(upper ? c - 0x20 : c));
  }
  // Codes below 0x80 are control glyphs in code page 437: not for a typed symbol.
  if (const auto code = UnicodeToCp437(c); code && *code >= 0x80) return std::string(1, static_cast<char>(*code));
  return {};
}

int ModifiersOfParameter(int parameter) {
  // Must come before the subtraction: a parameter of 0 would give -1, whose bits are all set, and
  // every modifier would seem held.
  if (parameter < 1) return 0;
  // The parameter is one more than its bits: 6 gives 5, which is 1 + 4, Shift and Ctrl. Bits not
  // tested below are dropped.
  const int bits = parameter - 1;
  int modifiers = 0;
  if ((bits & 1) != 0) modifiers |= PAVOK_MOD_SHIFT;
  if ((bits & (2 | 8 | 32)) != 0) modifiers |= PAVOK_MOD_ALT;
  if ((bits & 4) != 0) modifiers |= PAVOK_MOD_CTRL;
  if ((bits & 64) != 0) modifiers |= PAVOK_MOD_CAPS_LOCK;
  if ((bits & 128) != 0) modifiers |= PAVOK_MOD_NUM_LOCK;
  return modifiers;
}

std::uint8_t ShiftFlagsOf(int modifiers) {
  // Built afresh from the modifiers given, so nothing carries over from an earlier key.
  int flags = 0;
  if ((modifiers & PAVOK_MOD_SHIFT) != 0) flags |= PAVOK_SHIFT_LEFT;
  if ((modifiers & PAVOK_MOD_CTRL) != 0) flags |= PAVOK_SHIFT_CTRL;
  if ((modifiers & PAVOK_MOD_ALT) != 0) flags |= PAVOK_SHIFT_ALT;
  if ((modifiers & PAVOK_MOD_NUM_LOCK) != 0) flags |= PAVOK_SHIFT_NUM_LOCK;
  if ((modifiers & PAVOK_MOD_CAPS_LOCK) != 0) flags |= PAVOK_SHIFT_CAPS_LOCK;
  return static_cast<std::uint8_t>(flags);
}

}  // namespace pavok
