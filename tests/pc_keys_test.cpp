// SPDX-License-Identifier: MIT
// Every key the PC's keyboard service gave a code for with Shift, Ctrl or Alt: the
// bytes a terminal sends for it in, the PC's code and the modifiers out.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PAVOKKEY.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/pc_keys.h"

namespace pavok {
namespace {

// The tables OR these together and the test compares the result as one integer, so a modifier bit
// too many fails a case just as a missing one does.
constexpr int kShift = PAVOK_MOD_SHIFT;
constexpr int kAlt = PAVOK_MOD_ALT;
constexpr int kCtrl = PAVOK_MOD_CTRL;
constexpr int kCaps = PAVOK_MOD_CAPS_LOCK;
constexpr int kNum = PAVOK_MOD_NUM_LOCK;

// The PC's numbers, written out: the header's constants are what is checked.
std::string Ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
// A key that has a character is one byte, against Ext's two with NUL first. The parentheses matter
// here: std::string{1, c} would be a string of the two characters 1 and c, not one c.
std::string Ch(int c) { return std::string(1, static_cast<char>(c)); }

// One row of the tables below. The rows list their members by position, so a new member belongs at
// the end with a default, as expire has, or every row would have to change.
struct KeyCase {
  // Becomes the last part of the test's name in GoogleTest, so it may hold only letters, digits
  // and underscores and must be unique within its table. Another table may use it again, as
  // ctrl_right does, because the suite prefix tells them apart.
  const char* name;
  // Built from a string literal, so it ends at the first NUL and no row can send one. A hex escape
  // takes in every hex digit that follows, which is why Alt+a is written as two literals: "\x1ba"
  // in one piece would be a single escape of three digits.
  std::string bytes;
  // Needs to be a std::string made by Ext or Ch: an extended code starts with NUL, and a plain C
  // string would come out empty.
  std::string key;
  // Everything that was held, even where the code stands for only one of the modifiers:
  // Ctrl+Shift+Right has the code of Ctrl+Right, 0x74, but expects both bits here.
  int modifiers;
  // Set for Alt+X and Alt+backslash. Their bytes, ESC X and ESC \, are also the SOS and ST
  // controls of ECMA-48, so those rows look for the key only once the timeout has run.
  bool expire = false;  // the decoder's timeout after the bytes
};
// GoogleTest finds this by the argument's type when it prints a failed parameter. Without it the
// output would be a dump of the struct's raw bytes instead of the row's name.
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }

// One call of Recorder::Key, kept so that the tests can look at it after the decoder has returned.
struct Got {
  std::string key;
  int modifiers;
};

// Stands where the program's own sink would and only writes down what arrives. Each test declares
// it before the decoder that is given it, so it is destroyed after that decoder.
class Recorder final : public InputSink {
 public:
  // The view is copied because the bytes behind it need not outlive the call. The copy goes by the
  // view's length, so the NUL at the front of an extended code is kept.
  void Key(std::string_view key, int modifiers) override { keys.push_back({std::string(key), modifiers}); }
  // A count is enough: the table test wants none, and a key sequence wrongly read as a mouse
  // report shows up as a number other than 0.
  void Mouse(const MouseReport&) override { ++reports; }
  // In the order of arrival, which the test of two Esc keys relies on.
  std::vector<Got> keys;
  int reports = 0;
};

// Writes a key as its byte values in decimal, since NUL, ESC and bytes above 127 would be
// unreadable in a failure message. Ext(0x3B) becomes {0,59}, Ch(8) becomes {8}, and an empty key
// {}.
std::string Codes(const std::string& key) {
  std::string out;
  // The cast to unsigned char keeps bytes from 0x80 up positive: where char is signed, 0x85 would
  // otherwise print as -123 instead of 133. The comma is left out only while nothing has been
  // written, so it stands between values and not before the first.
  for (const char c : key) out += (out.empty() ? "" : ",") + std::to_string(static_cast<unsigned char>(c));
  return "{" + out + "}";
}

// Carries no state of its own. Each row of the four tables runs as a separate test through the one
// body below, so one failing row does not stop the others.
class PcKeyTable : public ::testing::TestWithParam<KeyCase> {};

// Feeds a row's bytes in a single call, then checks the one key that came out and that the decoder
// is left with nothing. Sequences split over several calls are not covered here.
TEST_P(PcKeyTable, GivesThePcCodeAndTheModifiers) {
  const KeyCase& c = GetParam();
  Recorder sink;
  // A new decoder for each row, so that a sequence left half read by one cannot change the next.
  InputDecoder decoder(sink);
  decoder.Feed(c.bytes);
  // Rows without the flag must give their key from Feed alone; needing the timeout would leave
  // them with no key at the check below.
  if (c.expire) decoder.Expire();
  // This has to be an ASSERT, as the next checks read keys[0], which does not exist when nothing
  // came. The exact count also catches a sequence that falls apart, such as ESC x giving an Esc
  // key and then an x.
  ASSERT_EQ(sink.keys.size(), 1u) << "keys from the bytes";
  // Compared as text from Codes, so that a failure shows {0,59} against {59} and not unprintable
  // bytes.
  EXPECT_EQ(Codes(c.key), Codes(sink.keys[0].key));
  EXPECT_EQ(c.modifiers, sink.keys[0].modifiers);
  // The right key is not enough: a decoder that still waited for more would join the next key's
  // bytes to this one.
  EXPECT_FALSE(decoder.HasPartial());
  EXPECT_EQ(sink.reports, 0);
}

// clang-format off
const KeyCase kXterm[] = {
    {"f1", "\x1bOP", Ext(0x3B), 0},
    {"shift_f1", "\x1b[1;2P", Ext(0x54), kShift},
    {"ctrl_f1", "\x1b[1;5P", Ext(0x5E), kCtrl},
    {"alt_f1", "\x1b[1;3P", Ext(0x68), kAlt},
    {"f2", "\x1bOQ", Ext(0x3C), 0},
    {"shift_f2", "\x1b[1;2Q", Ext(0x55), kShift},
    {"ctrl_f2", "\x1b[1;5Q", Ext(0x5F), kCtrl},
    {"alt_f2", "\x1b[1;3Q", Ext(0x69), kAlt},
    {"f3", "\x1bOR", Ext(0x3D), 0},
    {"shift_f3", "\x1b[13;2~", Ext(0x56), kShift},
    {"ctrl_f3", "\x1b[13;5~", Ext(0x60), kCtrl},
    {"alt_f3", "\x1b[13;3~", Ext(0x6A), kAlt},
    {"f4", "\x1bOS", Ext(0x3E), 0},
    {"shift_f4", "\x1b[1;2S", Ext(0x57), kShift},
    {"ctrl_f4", "\x1b[1;5S", Ext(0x61), kCtrl},
    {"alt_f4", "\x1b[1;3S", Ext(0x6B), kAlt},
    {"f5", "\x1b[15~", Ext(0x3F), 0},
    {"shift_f5", "\x1b[15;2~", Ext(0x58), kShift},
    {"ctrl_f5", "\x1b[15;5~", Ext(0x62), kCtrl},
    {"alt_f5", "\x1b[15;3~", Ext(0x6C), kAlt},
    {"f6", "\x1b[17~", Ext(0x40), 0},
    {"shift_f6", "\x1b[17;2~", Ext(0x59), kShift},
    {"ctrl_f6", "\x1b[17;5~", Ext(0x63), kCtrl},
    {"alt_f6", "\x1b[17;3~", Ext(0x6D), kAlt},
    {"f7", "\x1b[18~", Ext(0x41), 0},
    {"shift_f7", "\x1b[18;2~", Ext(0x5A), kShift},
    {"ctrl_f7", "\x1b[18;5~", Ext(0x64), kCtrl},
    {"alt_f7", "\x1b[18;3~", Ext(0x6E), kAlt},
    {"f8", "\x1b[19~", Ext(0x42), 0},
    {"shift_f8", "\x1b[19;2~", Ext(0x5B), kShift},
    {"ctrl_f8", "\x1b[19;5~", Ext(0x65), kCtrl},
    {"alt_f8", "\x1b[19;3~", Ext(0x6F), kAlt},
    {"f9", "\x1b[20~", Ext(0x43), 0},
    {"shift_f9", "\x1b[20;2~", Ext(0x5C), kShift},
    {"ctrl_f9", "\x1b[20;5~", Ext(0x66), kCtrl},
    {"alt_f9", "\x1b[20;3~", Ext(0x70), kAlt},
    {"f10", "\x1b[21~", Ext(0x44), 0},
    {"shift_f10", "\x1b[21;2~", Ext(0x5D), kShift},
    {"ctrl_f10", "\x1b[21;5~", Ext(0x67), kCtrl},
    {"alt_f10", "\x1b[21;3~", Ext(0x71), kAlt},
    {"f11", "\x1b[23~", Ext(0x85), 0},
    {"shift_f11", "\x1b[23;2~", Ext(0x87), kShift},
    {"ctrl_f11", "\x1b[23;5~", Ext(0x89), kCtrl},
    {"alt_f11", "\x1b[23;3~", Ext(0x8B), kAlt},
    {"f12", "\x1b[24~", Ext(0x86), 0},
    {"shift_f12", "\x1b[24;2~", Ext(0x88), kShift},
    {"ctrl_f12", "\x1b[24;5~", Ext(0x8A), kCtrl},
    {"alt_f12", "\x1b[24;3~", Ext(0x8C), kAlt},
    {"up", "\x1b[A", Ext(0x48), 0},
    {"shift_up_is_plain", "\x1b[1;2A", Ext(0x48), kShift},
    {"ctrl_up", "\x1b[1;5A", Ext(0x8D), kCtrl},
    {"alt_up", "\x1b[1;3A", Ext(0x98), kAlt},
    {"down", "\x1b[B", Ext(0x50), 0},
    {"shift_down_is_plain", "\x1b[1;2B", Ext(0x50), kShift},
    {"ctrl_down", "\x1b[1;5B", Ext(0x91), kCtrl},
    {"alt_down", "\x1b[1;3B", Ext(0xA0), kAlt},
    {"left", "\x1b[D", Ext(0x4B), 0},
    {"shift_left_is_plain", "\x1b[1;2D", Ext(0x4B), kShift},
    {"ctrl_left", "\x1b[1;5D", Ext(0x73), kCtrl},
    {"alt_left", "\x1b[1;3D", Ext(0x9B), kAlt},
    {"right", "\x1b[C", Ext(0x4D), 0},
    {"shift_right_is_plain", "\x1b[1;2C", Ext(0x4D), kShift},
    {"ctrl_right", "\x1b[1;5C", Ext(0x74), kCtrl},
    {"alt_right", "\x1b[1;3C", Ext(0x9D), kAlt},
    {"home", "\x1b[H", Ext(0x47), 0},
    {"shift_home_is_plain", "\x1b[1;2H", Ext(0x47), kShift},
    {"ctrl_home", "\x1b[1;5H", Ext(0x77), kCtrl},
    {"alt_home", "\x1b[1;3H", Ext(0x97), kAlt},
    {"end", "\x1b[F", Ext(0x4F), 0},
    {"shift_end_is_plain", "\x1b[1;2F", Ext(0x4F), kShift},
    {"ctrl_end", "\x1b[1;5F", Ext(0x75), kCtrl},
    {"alt_end", "\x1b[1;3F", Ext(0x9F), kAlt},
    {"pgup", "\x1b[5~", Ext(0x49), 0},
    {"shift_pgup_is_plain", "\x1b[5;2~", Ext(0x49), kShift},
    {"ctrl_pgup", "\x1b[5;5~", Ext(0x84), kCtrl},
    {"alt_pgup", "\x1b[5;3~", Ext(0x99), kAlt},
    {"pgdn", "\x1b[6~", Ext(0x51), 0},
    {"shift_pgdn_is_plain", "\x1b[6;2~", Ext(0x51), kShift},
    {"ctrl_pgdn", "\x1b[6;5~", Ext(0x76), kCtrl},
    {"alt_pgdn", "\x1b[6;3~", Ext(0xA1), kAlt},
    {"ins", "\x1b[2~", Ext(0x52), 0},
    {"shift_ins_is_plain", "\x1b[2;2~", Ext(0x52), kShift},
    {"ctrl_ins", "\x1b[2;5~", Ext(0x92), kCtrl},
    {"alt_ins", "\x1b[2;3~", Ext(0xA2), kAlt},
    {"del", "\x1b[3~", Ext(0x53), 0},
    {"shift_del_is_plain", "\x1b[3;2~", Ext(0x53), kShift},
    {"ctrl_del", "\x1b[3;5~", Ext(0x93), kCtrl},
    {"alt_del", "\x1b[3;3~", Ext(0xA3), kAlt},
    {"tab", "\t", Ch(9), 0},
    {"shift_tab", "\x1b[Z", Ext(0x0F), kShift},
    {"ctrl_tab", "\x1b[27;5;9~", Ext(0x94), kCtrl},
    {"alt_tab", "\x1b\t", Ext(0xA5), kAlt},
    {"enter", "\r", Ch(13), 0},
    {"shift_enter", "\x1b[27;2;13~", Ch(13), kShift},
    {"ctrl_enter", "\x1b[27;5;13~", Ch(10), kCtrl},
    {"alt_enter", "\x1b\r", Ext(0x1C), kAlt},
    {"backspace", "\x7f", Ch(8), 0},
    {"ctrl_backspace", "\x1b[27;5;127~", Ch(127), kCtrl},
    {"alt_backspace", "\x1b\x7f", Ext(0x0E), kAlt},
    {"esc_kitty", "\x1b[27u", Ch(27), 0},
    {"alt_esc", "\x1b[27;3u", Ext(0x01), kAlt},
    {"alt_0", "\x1b" "0", Ext(0x81), kAlt},
    {"alt_1", "\x1b" "1", Ext(0x78), kAlt},
    {"alt_2", "\x1b" "2", Ext(0x79), kAlt},
    {"alt_3", "\x1b" "3", Ext(0x7A), kAlt},
    {"alt_4", "\x1b" "4", Ext(0x7B), kAlt},
    {"alt_5", "\x1b" "5", Ext(0x7C), kAlt},
    {"alt_6", "\x1b" "6", Ext(0x7D), kAlt},
    {"alt_7", "\x1b" "7", Ext(0x7E), kAlt},
    {"alt_8", "\x1b" "8", Ext(0x7F), kAlt},
    {"alt_9", "\x1b" "9", Ext(0x80), kAlt},
    {"alt_minus", "\x1b-", Ext(0x82), kAlt},
    {"alt_equals", "\x1b=", Ext(0x83), kAlt},
    {"alt_a", "\x1b" "a", Ext(0x1E), kAlt},
    {"alt_m", "\x1bm", Ext(0x32), kAlt},
    {"alt_q", "\x1bq", Ext(0x10), kAlt},
    {"alt_x", "\x1bx", Ext(0x2D), kAlt},
    {"alt_z", "\x1bz", Ext(0x2C), kAlt},
    {"alt_upper_x", "\x1bX", Ext(0x2D), kAlt, true},
    {"alt_left_bracket", "\x1b{", Ext(0x1A), kAlt},
    {"alt_right_bracket", "\x1b}", Ext(0x1B), kAlt},
    {"alt_semicolon", "\x1b;", Ext(0x27), kAlt},
    {"alt_quote", "\x1b'", Ext(0x28), kAlt},
    {"alt_backquote", "\x1b`", Ext(0x29), kAlt},
    {"alt_backslash", "\x1b\\", Ext(0x2B), kAlt, true},
    {"alt_comma", "\x1b,", Ext(0x33), kAlt},
    {"alt_period", "\x1b.", Ext(0x34), kAlt},
    {"alt_slash", "\x1b/", Ext(0x35), kAlt},
    {"alt_shifted_digit", "\x1b!", Ext(0x78), kAlt},
    {"ctrl_a", "\x01", Ch(1), kCtrl},
    {"ctrl_z", "\x1a", Ch(26), kCtrl},
    {"ctrl_backslash", "\x1c", Ch(28), kCtrl},
    // Meta is taken as Alt.
    {"meta_right", "\x1b[1;9C", Ext(0x9D), kAlt},
    // SS3 with modifiers, both forms.
    {"ss3_shift_f1", "\x1bO1;2P", Ext(0x54), kShift},
    {"ss3_ctrl_up_old_form", "\x1bO5A", Ext(0x8D), kCtrl},
    // modifyOtherKeys.
    {"modify_other_alt_x", "\x1b[27;3;120~", Ext(0x2D), kAlt},
    {"modify_other_ctrl_c", "\x1b[27;5;99~", Ch(3), kCtrl},
    {"modify_other_alt_1", "\x1b[27;3;49~", Ext(0x78), kAlt},
    {"modify_other_shift_letter", "\x1b[27;2;65~", Ch('A'), kShift},
};

// A combination the PC has no code for gives the nearest one: Alt counts before
// Ctrl, Ctrl before Shift; the modifiers say all that was held.
const KeyCase kNearest[] = {
    {"ctrl_shift_right", "\x1b[1;6C", Ext(0x74), kCtrl | kShift},
    {"ctrl_alt_del", "\x1b[3;7~", Ext(0xA3), kCtrl | kAlt},
    {"alt_shift_f5", "\x1b[15;4~", Ext(0x6C), kAlt | kShift},
    {"ctrl_shift_f1", "\x1b[1;6P", Ext(0x5E), kCtrl | kShift},
    {"ctrl_shift_tab", "\x1b[27;6;9~", Ext(0x94), kCtrl | kShift},
    {"ctrl_esc", "\x1b[27;5u", Ch(27), kCtrl},
    {"shift_backspace", "\x1b[127;2u", Ch(8), kShift},
    {"ctrl_alt_letter", "\x1b\x18", Ext(0x2D), kAlt | kCtrl},
    {"ctrl_digit_is_the_digit", "\x1b[49;5u", Ch('1'), kCtrl},
    {"alt_space_is_space", "\x1b[32;3u", Ch(' '), kAlt},
};

// rxvt's own forms, and the Linux console's.
const KeyCase kRxvt[] = {
    {"shift_up", "\x1b[a", Ext(0x48), kShift},
    {"shift_right", "\x1b[c", Ext(0x4D), kShift},
    {"ctrl_left", "\x1bOd", Ext(0x73), kCtrl},
    {"ctrl_right", "\x1bOc", Ext(0x74), kCtrl},
    {"ctrl_down", "\x1bOb", Ext(0x91), kCtrl},
    {"shift_home", "\x1b[7$", Ext(0x47), kShift},
    {"ctrl_home", "\x1b[7^", Ext(0x77), kCtrl},
    {"ctrl_shift_end", "\x1b[8@", Ext(0x75), kCtrl | kShift},
    {"ctrl_del", "\x1b[3^", Ext(0x93), kCtrl},
    {"ctrl_f5", "\x1b[15^", Ext(0x62), kCtrl},
    {"ctrl_f12", "\x1b[24^", Ext(0x8A), kCtrl},
    {"shift_f3", "\x1b[25~", Ext(0x56), kShift},
    {"shift_f5", "\x1b[28~", Ext(0x58), kShift},
    {"shift_f6", "\x1b[29~", Ext(0x59), kShift},
    {"shift_f7", "\x1b[31~", Ext(0x5A), kShift},
    {"shift_f10", "\x1b[34~", Ext(0x5D), kShift},
    {"shift_f11", "\x1b[23$", Ext(0x87), kShift},
    {"shift_f12", "\x1b[24$", Ext(0x88), kShift},
    {"ctrl_shift_f2", "\x1b[12@", Ext(0x5F), kCtrl | kShift},
    {"alt_up", "\x1b\x1b[A", Ext(0x98), kAlt},
    {"alt_f5", "\x1b\x1b[15~", Ext(0x6C), kAlt},
    {"alt_ctrl_right", "\x1b\x1bOc", Ext(0x9D), kAlt | kCtrl},
    {"alt_shift_home", "\x1b\x1b[7$", Ext(0x97), kAlt | kShift},
    {"linux_f1", "\x1b[[A", Ext(0x3B), 0},
    {"linux_f5", "\x1b[[E", Ext(0x3F), 0},
    {"linux_alt_f2", "\x1b\x1b[[B", Ext(0x69), kAlt},
};

// The kitty keyboard protocol with its "disambiguate" flag.
const KeyCase kKitty[] = {
    {"esc", "\x1b[27u", Ch(27), 0},
    {"ctrl_right", "\x1b[1;5C", Ext(0x74), kCtrl},
    {"shift_f5", "\x1b[15;2~", Ext(0x58), kShift},
    {"f1", "\x1b[P", Ext(0x3B), 0},
    {"f2", "\x1b[Q", Ext(0x3C), 0},
    {"f4", "\x1b[S", Ext(0x3E), 0},
    {"alt_x", "\x1b[120;3u", Ext(0x2D), kAlt},
    {"alt_shift_x", "\x1b[120;4u", Ext(0x2D), kAlt | kShift},
    {"ctrl_c", "\x1b[99;5u", Ch(3), kCtrl},
    {"ctrl_shift_a", "\x1b[97;6u", Ch(1), kCtrl | kShift},
    {"shift_letter_is_upper_case", "\x1b[97;2u", Ch('A'), kShift},
    {"ctrl_left_bracket", "\x1b[91;5u", Ch(27), kCtrl},
    {"ctrl_enter", "\x1b[13;5u", Ch(10), kCtrl},
    {"alt_enter", "\x1b[13;3u", Ext(0x1C), kAlt},
    {"shift_tab", "\x1b[9;2u", Ext(0x0F), kShift},
    {"ctrl_tab", "\x1b[9;5u", Ext(0x94), kCtrl},
    {"ctrl_backspace", "\x1b[127;5u", Ch(127), kCtrl},
    {"alt_backspace", "\x1b[127;3u", Ext(0x0E), kAlt},
    {"alt_minus", "\x1b[45;3u", Ext(0x82), kAlt},
    {"alt_equals", "\x1b[61;3u", Ext(0x83), kAlt},
    {"caps_lock_reported", "\x1b[97;69u", Ch(1), kCtrl | kCaps},
    {"num_lock_reported", "\x1b[1;133C", Ext(0x74), kCtrl | kNum},
    {"sub_parameters_passed_over", "\x1b[97:65;6:1u", Ch(1), kCtrl | kShift},
    {"keypad_enter", "\x1b[57414u", Ch(13), 0},
    {"keypad_digit", "\x1b[57399;129u", Ch('0'), kNum},
    {"keypad_plus", "\x1b[57413u", Ch('+'), 0},
    {"keypad_left", "\x1b[57417u", Ext(0x4B), 0},
    {"keypad_ctrl_delete", "\x1b[57426;5u", Ext(0x93), kCtrl},
    {"non_ascii_letter", "\x1b[233;3u", Ch(0x82), kAlt},
};
// clang-format on

const auto kName = [](const auto& param_info) { return std::string(param_info.param.name); };
// The prefix and kName make names such as Xterm/PcKeyTable.GivesThePcCodeAndTheModifiers/ctrl_up.
// In these sequences the modifier parameter is 1 plus a sum of Shift 1, Alt 2 and Ctrl 4, so in
// ESC [1;5A the 5 is Ctrl and the A is Up, giving 0x8D. Meta adds 8, hence the 9 of meta_right.
INSTANTIATE_TEST_SUITE_P(Xterm, PcKeyTable, ::testing::ValuesIn(kXterm), kName);
// In ctrl_alt_del the 7 is 1 + 2 + 4, so Alt and Ctrl: the code is that of Alt+Del, 0xA3, with
// both bits reported. In ctrl_alt_letter the byte 0x18 is Ctrl+X and the ESC before it adds Alt,
// which gives Alt+X, 0x2D.
INSTANTIATE_TEST_SUITE_P(Nearest, PcKeyTable, ::testing::ValuesIn(kNearest), kName);
// Here the modifier is in the final byte and not in a parameter: $ is Shift, ^ is Ctrl, @ is both,
// and a lower-case letter replaces the arrow's capital. Shift with a function key can also be a
// number of its own, as 25 for Shift+F3, and one more ESC in front adds Alt.
INSTANTIATE_TEST_SUITE_P(Rxvt, PcKeyTable, ::testing::ValuesIn(kRxvt), kName);
// Lock keys add to the same parameter, Caps Lock 64 and Num Lock 128: 69 is 1 + 4 + 64, Ctrl with
// Caps Lock, and 133 is 1 + 4 + 128, Ctrl with Num Lock. In non_ascii_letter the code point 233, e
// with an acute accent, comes out as 0x82, its place in code page 437, and not as an extended
// code, though Alt is held.
INSTANTIATE_TEST_SUITE_P(Kitty, PcKeyTable, ::testing::ValuesIn(kKitty), kName);

// Sequences that name no key give none, and leave what follows alone.
TEST(PcKeys, UnknownCodesAndFormsGiveNothing) {
  // Among these, 1114112 is 0x110000, one past the last Unicode code point, and ESC [1;5R has the
  // form of a cursor position report, which is why the table above writes Ctrl+F3 as ESC [13;5~.
  for (const char* bytes : {"\x1b[57376u", "\x1b[57441;2u", "\x1b[1;5R", "\x1b[?1u", "\x1b[27;5;1~", "\x1b[1114112u",
                            "\x1b[99;5;1;1u", "\x1b[1;;5A"}) {
    Recorder sink;
    InputDecoder decoder(sink);
    // The a is a probe. If it is the only key, the sequence before it was taken in whole, gave
    // nothing and swallowed nothing after itself.
    decoder.Feed(std::string(bytes) + "a");
    // The loop gives its rows no test names, so the message carries the bytes. ASSERT ends the
    // whole test here, as the next check reads keys[0].
    ASSERT_EQ(sink.keys.size(), 1u) << Codes(bytes);
    EXPECT_EQ(sink.keys[0].key, "a") << Codes(bytes);
    EXPECT_FALSE(decoder.HasPartial()) << Codes(bytes);
  }
}

// ESC ESC leads Alt; when nothing of a sequence follows, both were Esc keys.
TEST(PcKeys, EscEscWithoutASequenceIsTwoEscKeys) {
  Recorder sink;
  InputDecoder decoder(sink);
  // Two ESC bytes may still turn into Alt with a sequence, so no decision is possible yet and the
  // decoder must say that it holds something.
  decoder.Feed("\x1b\x1b");
  EXPECT_TRUE(decoder.HasPartial());
  decoder.Expire();
  // This goes to the same decoder, so it also shows that Expire left nothing behind from the first
  // pair.
  decoder.Feed("\x1b\x1bx\x1b\x1b\x1b[A");
  std::vector<std::string> keys;
  for (const Got& g : sink.keys) keys.push_back(Codes(g.key));
  // The first two are the pair that timed out. ESC ESC x then gives an Esc and Alt+X, {0,45} being
  // 0x2D. Of the three ESC before [A the first is an Esc key and the other two lead Alt+Up,
  // {0,152} being 0x98.
  const std::vector<std::string> expected = {"{27}", "{27}", "{27}", "{0,45}", "{27}", "{0,152}"};
  EXPECT_EQ(expected, keys);
}

// The PC's flag byte, numbers written out: 02h left Shift, 04h Ctrl, 08h Alt, 20h
// Num Lock, 40h Caps Lock.
TEST(PcKeys, ShiftFlagsAsThePcGaveThem) {
  struct FlagCase {
    int modifiers;
    int flags;
  };
  // The first element names its type because the list's element type is deduced from it; bare
  // braces alone would not compile.
  for (const FlagCase& c : {FlagCase{0, 0x00},
                            {kShift, 0x02},
                            {kCtrl, 0x04},
                            {kAlt, 0x08},
                            {kShift | kCtrl | kAlt, 0x0E},
                            {kNum, 0x20},
                            {kCaps, 0x40},
                            {kCaps | kNum | kCtrl, 0x64}}) {
    // The modifiers are the header's bits and the flags the PC's, so the two need not agree.
    // Combinations must add up: Shift, Ctrl and Alt give 0x02 + 0x04 + 0x08 = 0x0E, and Caps Lock,
    // Num Lock and Ctrl give 0x40 + 0x20 + 0x04 = 0x64.
    EXPECT_EQ(c.flags, ShiftFlagsOf(c.modifiers)) << "modifiers " << c.modifiers;
  }
}

}  // namespace
}  // namespace pavok
