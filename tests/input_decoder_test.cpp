// SPDX-License-Identifier: MIT
// The input decoder as a table: bytes in, key texts and mouse reports out.
#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pavok {
namespace {

using Action = MouseReport::Action;
using Button = MouseReport::Button;

// A key text, a mouse report or a terminal's reply, in the order the decoder gave
// them.
struct Event {
  std::optional<std::string> key;
  MouseReport mouse;
  std::optional<TerminalReply> reply = std::nullopt;
  friend bool operator==(const Event&, const Event&) = default;
};

std::string Describe(const Event& e) {
  std::string out;
  if (e.reply) {
    return "reply " + std::to_string(static_cast<int>(e.reply->kind)) + " mode " + std::to_string(e.reply->mode) +
           " value " + std::to_string(e.reply->value) + " cell " + std::to_string(e.reply->width) + "x" +
           std::to_string(e.reply->height);
  }
  if (e.key) {
    out = "key {";
    for (const char c : *e.key) {
      if (out.back() != '{') out += ',';
      out += std::to_string(static_cast<unsigned char>(c));
    }
    return out + "}";
  }
  static const char* const kActions[] = {"Press", "Release", "Motion", "Wheel"};
  static const char* const kButtons[] = {"Left", "Middle", "Right", "None", "Fourth", "Fifth"};
  return std::string("mouse ") + kActions[static_cast<int>(e.mouse.action)] + " " +
         kButtons[static_cast<int>(e.mouse.button)] + " col " + std::to_string(e.mouse.col) + " row " +
         std::to_string(e.mouse.row) + " wheel " + std::to_string(e.mouse.wheel) + " hwheel " +
         std::to_string(e.mouse.hwheel) + " modifiers " + std::to_string(e.mouse.modifiers);
}

Event K(std::string key) { return {std::move(key), {}}; }
Event K(char c) { return K(std::string(1, c)); }
Event Ext(int scan) { return K(std::string{'\0', static_cast<char>(scan)}); }
Event M(Action action, Button button, int col, int row) {
  return {std::nullopt, MouseReport{action, button, col, row}};
}
Event Press(Button b, int col, int row) { return M(Action::Press, b, col, row); }
Event Release(Button b, int col, int row) { return M(Action::Release, b, col, row); }
Event Motion(Button b, int col, int row) { return M(Action::Motion, b, col, row); }
// -1 up, +1 down.
Event Wheel(int direction, int col, int row) {
  return {std::nullopt, MouseReport{Action::Wheel, Button::None, col, row, direction}};
}
// -1 left, +1 right.
Event SideWheel(int direction, int col, int row) {
  return {std::nullopt, MouseReport{Action::Wheel, Button::None, col, row, 0, direction}};
}
// The same event with PAVOK_MOD_ bits.
Event With(int modifiers, Event e) {
  e.mouse.modifiers = modifiers;
  return e;
}

class Recorder final : public InputSink {
 public:
  void Key(std::string_view key, int /*modifiers*/) override { events.push_back(K(std::string(key))); }
  void Mouse(const MouseReport& report) override { events.push_back({std::nullopt, report}); }
  void Reply(const TerminalReply& reply) override { events.push_back({std::nullopt, {}, reply}); }
  std::vector<Event> events;
};

// One read from the terminal, or the decoder's timeout.
struct Chunk {
  Chunk(std::string b) : bytes(std::move(b)) {}  // NOLINT: tables read better bare
  Chunk(const char* b) : bytes(b) {}             // NOLINT
  std::string bytes;
  bool expire = false;
};
Chunk Timeout() {
  Chunk c("");
  c.expire = true;
  return c;
}

// Names the first event that differs, or the first missing or extra one.
::testing::AssertionResult SameEvents(const std::vector<Event>& expected, const std::vector<Event>& actual) {
  for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    if (i < expected.size() && i < actual.size() && expected[i] == actual[i]) continue;
    auto failure = ::testing::AssertionFailure() << "event " << i << ": expected ";
    failure << (i < expected.size() ? Describe(expected[i]) : "nothing");
    failure << ", got " << (i < actual.size() ? Describe(actual[i]) : "nothing");
    return failure;
  }
  return ::testing::AssertionSuccess();
}

struct Case {
  const char* name;
  std::vector<Chunk> chunks;
  std::vector<Event> expected;
  bool partial_left = false;  // an unfinished sequence waits at the end
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

std::vector<Event> Decode(const std::vector<Chunk>& chunks, bool* partial = nullptr, const InputCharset& charset = {}) {
  Recorder sink;
  InputDecoder decoder(sink);
  decoder.SetCharset(charset);
  for (const Chunk& chunk : chunks) {
    if (chunk.expire) {
      decoder.Expire();
    } else {
      decoder.Feed(chunk.bytes);
    }
  }
  if (partial) *partial = decoder.HasPartial();
  return sink.events;
}

class DecoderTable : public ::testing::TestWithParam<Case> {};

TEST_P(DecoderTable, Decodes) {
  const Case& c = GetParam();
  bool partial = false;
  EXPECT_TRUE(SameEvents(c.expected, Decode(c.chunks, &partial)));
  EXPECT_EQ(c.partial_left, partial) << "HasPartial() at the end";
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// clang-format off
const Case kKeys[] = {
    {"printable", {"aZ1 ~"}, {K('a'), K('Z'), K('1'), K(' '), K('~')}},
    {"enter_cr_and_lf", {"\r\n"}, {K(13), K(13)}},
    {"tab", {"\t"}, {K(9)}},
    {"backspace_del_and_bs", {"\x7f\x08"}, {K(8), K(8)}},
    {"ctrl_letters", {"\x01\x03\x1a"}, {K(1), K(3), K(26)}},
    {"ctrl_at_dropped", {std::string("\0a", 2)}, {K('a')}},
    {"lone_esc_after_timeout", {"\x1b", Timeout()}, {K(27)}},
    {"lone_esc_waits", {"\x1b"}, {}, true},
    {"esc_esc", {"\x1b\x1b", Timeout()}, {K(27), K(27)}},
    // rxvt sends Alt with a key as ESC and the key's sequence.
    {"esc_esc_then_arrow_is_alt_up", {"\x1b\x1b[A"}, {Ext(0x98)}},
    {"esc_esc_then_letter", {"\x1b\x1bx"}, {K(27), Ext(45)}},
    {"shift_tab", {"\x1b[Z"}, {Ext(15)}},
    {"arrows_csi", {"\x1b[A\x1b[B\x1b[D\x1b[C"}, {Ext(72), Ext(80), Ext(75), Ext(77)}},
    {"arrows_ss3", {"\x1bOA\x1bOB\x1bOD\x1bOC"}, {Ext(72), Ext(80), Ext(75), Ext(77)}},
    {"home_end_letters", {"\x1b[H\x1b[F\x1bOH\x1bOF"}, {Ext(71), Ext(79), Ext(71), Ext(79)}},
    {"home_end_tilde", {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~"}, {Ext(71), Ext(79), Ext(71), Ext(79)}},
    {"page_ins_del", {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~"}, {Ext(73), Ext(81), Ext(82), Ext(83)}},
    {"f1_f4_ss3", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {Ext(59), Ext(60), Ext(61), Ext(62)}},
    {"f1_f4_tilde", {"\x1b[11~\x1b[14~"}, {Ext(59), Ext(62)}},
    {"f5_f10", {"\x1b[15~\x1b[17~\x1b[21~"}, {Ext(63), Ext(64), Ext(68)}},
    {"f11_f12", {"\x1b[23~\x1b[24~"}, {Ext(133), Ext(134)}},
    {"linux_console_f1_f5", {"\x1b[[A\x1b[[E"}, {Ext(59), Ext(63)}},
    {"alt_letters_both_cases", {"\x1bq\x1bM\x1b" "A\x1bz"}, {Ext(16), Ext(50), Ext(30), Ext(44)}},
    {"alt_letter_across_reads", {"\x1b", "x"}, {Ext(45)}},
    {"alt_shift_o_after_timeout", {"\x1bO", Timeout()}, {Ext(24)}},
    {"esc_then_letter_after_timeout", {"\x1b", Timeout(), "x"}, {K(27), K('x')}},
    {"alt_digit", {"\x1b" "1a"}, {Ext(0x78), K('a')}},
    {"alt_enter", {"\x1b\rb"}, {Ext(0x1C), K('b')}},
    {"alt_space_dropped", {"\x1b b"}, {K('b')}},
    {"ctrl_up", {"\x1b[1;5Aa"}, {Ext(0x8D), K('a')}},
    {"modified_tilde", {"\x1b[5;5~a"}, {Ext(0x84), K('a')}},
    {"modified_ss3", {"\x1bO5A\x1bO2~a"}, {Ext(0x8D), K('a')}},
    {"kitty_esc_needs_no_wait", {"\x1b[27u"}, {K(27)}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Keys, DecoderTable, ::testing::ValuesIn(kKeys),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// clang-format off
const Case kDropped[] = {
    {"modified_unknown_tilde", {"\x1b[99;5~\x1b[16;2~a"}, {K('a')}},
    {"modified_csi_r_is_a_cursor_report", {"\x1b[1;5Ra"}, {K('a')}},
    {"unknown_final", {"\x1b[Ya"}, {K('a')}},
    {"unknown_tilde", {"\x1b[99~\x1b[16~\x1b[0~a"}, {K('a')}},
    {"private_mode_reply", {"\x1b[?1;2ca"}, {K('a')}},
    {"intermediate", {"\x1b[1 qa"}, {K('a')}},
    {"focus_in_out", {"\x1b[I\x1b[Oa"}, {K('a')}},
    {"unknown_ss3", {"\x1bOxa"}, {K('a')}},
    {"bracketed_paste", {"\x1b[200~hi\r\x1b[201~"}, {K('h'), K('i'), K(13)}},
    {"control_byte_aborts", {"\x1b[1\x03" "5~"}, {K(3), K('5'), K('~')}},
    {"esc_aborts_and_restarts", {"\x1b[1;\x1b[B"}, {Ext(80)}},
    {"csi_then_timeout", {"\x1b[", Timeout(), "A"}, {K('A')}},
    {"ss3_params_then_timeout", {"\x1bO1", Timeout(), "b"}, {K('b')}},
    {"unfinished_csi_waits", {"\x1b[1;5"}, {}, true},
    {"huge_tilde_number", {"\x1b[99999999999999999999~a"}, {K('a')}},
    // A legal report padded past the length bound is dropped whole...
    {"overlong_sequence", {"\x1b[<0;7;" + Repeat('0', 100) + "5Ma"}, {K('a')}},
    {"endless_parameters",
     {"\x1b[" + Repeat('1', 100000), "A", "b"}, {K('b')}},
    // ...while one that fits is decoded.
    {"long_sequence_within_bound", {"\x1b[<0;" + Repeat('0', 40) + "7;5M"},
     {Press(Button::Left, 7, 5)}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Dropped, DecoderTable, ::testing::ValuesIn(kDropped),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// clang-format off
const Case kText[] = {
    {"e_acute", {"\xc3\xa9"}, {K('\x82')}},
    {"box_double_horizontal", {"\xe2\x95\x90"}, {K('\xcd')}},
    {"no_break_space", {"\xc2\xa0"}, {K('\xff')}},
    {"split_across_reads", {"\xe2", "\x95", "\x90"}, {K('\xcd')}},
    {"split_waits", {"\xe2\x95"}, {}, true},
    {"split_then_timeout", {"\xe2\x95", Timeout(), "a"}, {K('a')}},
    {"no_code_dropped", {"\xe2\x82\xac" "a"}, {K('a')}},  // the euro sign
    {"four_byte_dropped", {"\xf0\x9f\x98\x80" "a"}, {K('a')}},
    // ♪ is code 13 and ☺ code 1 in the character set; typed, they must not act as
    // Enter or Ctrl-A.
    {"control_glyphs_dropped", {"\xe2\x99\xaa\xe2\x98\xba" "a"}, {K('a')}},
    {"stray_continuation", {"\x80\xbf" "a"}, {K('a')}},
    {"invalid_lead", {"\xc0\xaf\xff\xf5" "a"}, {K('a')}},
    {"overlong_form", {"\xe0\x80\xaf" "a"}, {K('a')}},
    {"surrogate", {"\xed\xa0\x80" "a"}, {K('a')}},
    {"truncated_then_ascii", {"\xc3" "a"}, {K('a')}},
    {"truncated_then_esc", {"\xc3\x1b[A"}, {Ext(72)}},
    {"alt_with_non_ascii", {"\x1b\xc3\xa9"}, {K('\x82')}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Text, DecoderTable, ::testing::ValuesIn(kText),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ISO-8859-1: byte 0x80 + i is U+0080 + i.
InputCharset Latin1() {
  std::array<char32_t, 128> unicode{};
  for (std::size_t i = 0; i < unicode.size(); ++i) unicode[i] = static_cast<char32_t>(0x80 + i);
  return InputCharset::EightBit(unicode);
}

class EightBitTable : public ::testing::TestWithParam<Case> {};

TEST_P(EightBitTable, Decodes) {
  const Case& c = GetParam();
  bool partial = false;
  EXPECT_TRUE(SameEvents(c.expected, Decode(c.chunks, &partial, Latin1())));
  EXPECT_EQ(c.partial_left, partial) << "HasPartial() at the end";
}

// Under an 8-bit locale each byte from 0x80 on is one character of its set.
// clang-format off
const Case kEightBit[] = {
    {"e_acute_u_umlaut", {"\xe9\xfc"}, {K('\x82'), K('\x81')}},
    {"no_break_space", {"\xa0"}, {K('\xff')}},
    {"half_and_pound", {"\xbd\xa3"}, {K('\xab'), K('\x9c')}},
    // ¤ and ¾ have no code.
    {"no_code_dropped", {"\xa4\xbe" "a"}, {K('a')}},
    // C1 bytes are no characters; 0x9B is no CSI either.
    {"c1_dropped", {"\x80\x85\x9b\x9c\x9f" "a"}, {K('a')}},
    // What would begin a UTF-8 character is a whole one: â, then ©, which has no code.
    {"utf8_lead_is_a_character", {"\xe2"}, {K('\x83')}},
    {"utf8_pair_is_two_characters", {"\xc3\xa9" "a"}, {K('a')}},
    {"alt_with_non_ascii", {"\x1b\xe9"}, {K('\x82')}},
    {"ends_an_unfinished_csi", {"\x1b[1\xe9"}, {K('\x82')}},
    {"keys_around", {"\x1b[A\xe9\x1b[<0;2;3M\xfc\r"},
     {Ext(72), K('\x82'), Press(Button::Left, 2, 3), K('\x81'), K(13)}},
    // Report bytes stay raw coordinates, string payloads stay payload.
    {"legacy_report_bytes", {"\x1b[M \xe9\xfc"}, {Press(Button::Left, 201, 220)}},
    {"string_payload", {"\x1b]2;caf\xe9\x9c\x07" "a"}, {K('a')}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(EightBit, EightBitTable, ::testing::ValuesIn(kEightBit),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Only codes from 0x80 on are kept: a set's ♪ (code 13) or A must not come as Enter
// or as the letter, nor a control code as one.
TEST(InputCharset, KeepsOnlyCodesAbove127) {
  std::array<char32_t, 128> unicode{};
  unicode[0] = U'\u266a';  // ♪
  unicode[1] = U'A';
  unicode[2] = U'\r';
  unicode[3] = U'\x85';
  unicode[4] = U'\u00e9';
  const InputCharset charset = InputCharset::EightBit(unicode);
  EXPECT_FALSE(charset.Utf8());
  EXPECT_TRUE(SameEvents({K('\x82')}, Decode({"\x80\x81\x82\x83\x84\x85"}, nullptr, charset)));
}

// OSC, DCS, APC, PM and SOS strings, as terminals send them in replies: dropped whole
// up to BEL or ST, however they are split.
// clang-format off
const Case kStrings[] = {
    {"osc_colour_reply_bel", {"\x1b]11;rgb:0000/0000/0000\x07" "a"}, {K('a')}},
    {"osc_colour_reply_st", {"\x1b]10;rgb:ffff/ffff/ffff\x1b\\a"}, {K('a')}},
    {"dcs_capability_reply", {"\x1bP1+r544e=787465726d\x1b\\a"}, {K('a')}},
    {"dcs_ended_by_bel", {"\x1bP1$r0m\x07" "a"}, {K('a')}},
    {"apc_graphics_reply", {"\x1b_Gi=31;OK\x1b\\a"}, {K('a')}},
    {"pm", {"\x1b^private\x1b\\a"}, {K('a')}},
    {"sos", {"\x1bXstart of string\x1b\\a"}, {K('a')}},
    {"empty_strings", {"\x1b]\x07\x1bP\x1b\\\x1b_\x1b\\a"}, {K('a')}},
    {"strings_back_to_back", {"\x1b]1;x\x07\x1b]2;y\x1b\\\x1bPz\x1b\\\x1b[A"}, {Ext(72)}},
    // Controls, UTF-8 and 0x9C (a UTF-8 continuation byte, not an ST here) are payload.
    {"payload_of_any_bytes", {"\x1b]2;tit\xc3\xa9 \x9c\r\n\t\x03\x7f\x1b\\a"}, {K('a')}},
    {"split_across_reads", {"\x1b]11;rgb:00", "00/0000/0000\x1b", "\\a"}, {K('a')}},
    {"split_after_the_introducer", {"\x1bP", "1$r0m\x1b\\a"}, {K('a')}},
    {"under_way_waits", {"\x1b]11;rgb:00"}, {}, true},
    {"ended_by_can", {"\x1b]11;rgb\x18" "a"}, {K('a')}},
    {"ended_by_sub", {"\x1bPq#0;2\x1a" "b"}, {K('b')}},
    // An ESC that does not begin ST cuts the string off and starts what follows.
    {"cut_off_by_a_sequence", {"\x1b]11;rgb\x1b[A"}, {Ext(72)}},
    {"cut_off_by_esc_then_alt_letter", {"\x1b_x\x1bq"}, {Ext(16)}},
    // The escape timeout ends a string that stalls; what comes later is input again.
    {"timeout_ends_a_string", {"\x1b]11;rgb", Timeout(), "ab"}, {K('a'), K('b')}},
    {"timeout_after_an_esc_in_a_string", {"\x1b]11;x\x1b", Timeout(), "a"}, {K('a')}},
    // An introducer with nothing after it is the Alt key it was typed as.
    {"lone_esc_p_is_alt_p", {"\x1bP", Timeout()}, {Ext(25)}},
    {"lone_esc_x_is_alt_x", {"\x1bX", Timeout()}, {Ext(45)}},
    {"lone_esc_bracket_caret_underscore", {"\x1b]", Timeout(), "\x1b^", Timeout(), "\x1b_", Timeout(), "a"},
     {Ext(0x1B), Ext(0x7D), Ext(0x82), K('a')}},
    {"alt_p_then_an_arrow", {"\x1bP\x1b[A"}, {Ext(25), Ext(72)}},
    {"alt_lower_p_is_no_string", {"\x1bpa"}, {Ext(25), K('a')}},
    // Nothing of a string is kept; one longer than the bound ends there, and the
    // bytes after it are input again.
    {"long_string_within_bound", {"\x1b]52;c;" + Repeat('A', 4088) + "\x07" "a"}, {K('a')}},
    {"string_beyond_the_bound", {"\x1b]" + Repeat('x', 4096) + "ab"}, {K('a'), K('b')}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Strings, DecoderTable, ::testing::ValuesIn(kStrings),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Legacy reports: CSI M, then button, column and row, each plus 32, as bytes.
std::string Legacy(int code, int col, int row) {
  return std::string("\x1b[M") + static_cast<char>(code + 32) + static_cast<char>(col + 32) +
         static_cast<char>(row + 32);
}

// clang-format off
const Case kMouse[] = {
    {"sgr_press_release", {"\x1b[<0;10;5M\x1b[<0;10;5m"},
     {Press(Button::Left, 10, 5), Release(Button::Left, 10, 5)}},
    {"sgr_buttons", {"\x1b[<1;1;1M\x1b[<2;80;25M\x1b[<2;3;4m"},
     {Press(Button::Middle, 1, 1), Press(Button::Right, 80, 25), Release(Button::Right, 3, 4)}},
    {"sgr_motion", {"\x1b[<35;7;8M\x1b[<32;9;9M\x1b[<34;2;3M"},
     {Motion(Button::None, 7, 8), Motion(Button::Left, 9, 9), Motion(Button::Right, 2, 3)}},
    // +4 Shift, +8 Alt (Meta), +16 Ctrl: PAVOK_MOD_SHIFT 1, _ALT 2, _CTRL 4.
    {"sgr_modifiers", {"\x1b[<4;1;2M\x1b[<24;1;2m\x1b[<48;3;3M\x1b[<30;4;4M\x1b[<43;5;5M"},
     {With(1, Press(Button::Left, 1, 2)), With(6, Release(Button::Left, 1, 2)), With(4, Motion(Button::Left, 3, 3)),
      With(7, Press(Button::Right, 4, 4)), With(2, Motion(Button::None, 5, 5))}},
    // Up and down, left and right, with modifiers; a wheel "release", wheel with
    // motion and codes between the wheels and the side buttons are dropped.
    {"sgr_wheel",
     {"\x1b[<64;5;5M\x1b[<65;6;7M\x1b[<68;8;9M\x1b[<93;10;11M\x1b[<64;5;5m\x1b[<66;5;5M\x1b[<67;5;5M"
      "\x1b[<96;5;5M\x1b[<68;1;1m\x1b[<99;5;5M\x1b[<100;5;5M\x1b[<127;5;5Ma"},
     {Wheel(-1, 5, 5), Wheel(1, 6, 7), With(1, Wheel(-1, 8, 9)), With(7, Wheel(1, 10, 11)), SideWheel(-1, 5, 5),
      SideWheel(1, 5, 5), K('a')}},
    // Buttons 8 and 9 of the terminal (a mouse's side buttons), pressed, dragged and
    // released; 10 and 11 are dropped.
    {"sgr_side_buttons", {"\x1b[<128;5;5M\x1b[<160;6;5M\x1b[<128;6;5m\x1b[<133;7;7M\x1b[<129;7;7m"
                          "\x1b[<130;1;1M\x1b[<131;1;1ma"},
     {Press(Button::Fourth, 5, 5), Motion(Button::Fourth, 6, 5), Release(Button::Fourth, 6, 5),
      With(1, Press(Button::Fifth, 7, 7)), Release(Button::Fifth, 7, 7), K('a')}},
    {"sgr_wheel_absurd_position", {"\x1b[<65;99999999999;0M"}, {Wheel(1, 32767, 1)}},
    {"sgr_absurd_column", {"\x1b[<0;99999999999;5M"}, {Press(Button::Left, 32767, 5)}},
    {"sgr_absurd_both", {"\x1b[<0;" + Repeat('9', 25) + ";" + Repeat('9', 25) + "m"},
     {Release(Button::Left, 32767, 32767)}},
    {"sgr_zero_coordinates", {"\x1b[<0;0;0M"}, {Press(Button::Left, 1, 1)}},
    {"sgr_big_within_range", {"\x1b[<0;300;32767M"}, {Press(Button::Left, 300, 32767)}},
    {"sgr_malformed_dropped",
     {"\x1b[<0;5M\x1b[<0;1;2;3M\x1b[<0;;5M\x1b[<0:1;2;3M\x1b[<0;1;2Xa"}, {K('a')}},
    // urxvt sends plain motion as 31 (no button, every modifier bit, no motion bit)
    // and, after a click, as a drag of the last button.
    {"sgr_no_button_without_motion_bit_is_motion", {"\x1b[<3;5;5M\x1b[<31;7;8M\x1b[<19;9;9M"},
     {Motion(Button::None, 5, 5), Motion(Button::None, 7, 8), Motion(Button::None, 9, 9)}},
    {"urxvt_sgr_motion_after_a_click", {"\x1b[<0;5;5M\x1b[<0;5;5m\x1b[<32;6;5M\x1b[<32;7;5M"},
     {Press(Button::Left, 5, 5), Release(Button::Left, 5, 5), Motion(Button::Left, 6, 5),
      Motion(Button::Left, 7, 5)}},
    {"sgr_huge_button_dropped", {"\x1b[<99999999999;5;5Ma"}, {K('a')}},
    {"legacy_press_release", {Legacy(0, 10, 5) + Legacy(3, 11, 6)},
     {Press(Button::Left, 10, 5), Release(Button::None, 11, 6)}},
    {"legacy_buttons_and_motion", {Legacy(1, 1, 1) + Legacy(2, 2, 2) + Legacy(32, 3, 3) + Legacy(35, 4, 4)},
     {Press(Button::Middle, 1, 1), Press(Button::Right, 2, 2), Motion(Button::Left, 3, 3),
      Motion(Button::None, 4, 4)}},
    {"legacy_wheel", {Legacy(64, 5, 5) + Legacy(65, 6, 6) + Legacy(72, 7, 7) + Legacy(66, 5, 5) + Legacy(96, 5, 5) + "a"},
     {Wheel(-1, 5, 5), Wheel(1, 6, 6), With(2, Wheel(-1, 7, 7)), SideWheel(-1, 5, 5), K('a')}},
    {"legacy_modifiers_and_side_button", {Legacy(20, 3, 3) + Legacy(7, 3, 3) + Legacy(128, 4, 4) + Legacy(3, 4, 4)},
     {With(5, Press(Button::Left, 3, 3)), With(1, Release(Button::None, 3, 3)), Press(Button::Fourth, 4, 4),
      Release(Button::None, 4, 4)}},
    {"legacy_far_corner", {"\x1b[M \xff\xff"}, {Press(Button::Left, 223, 223)}},
    {"legacy_low_bytes_saturate", {"\x1b[M  !"}, {Press(Button::Left, 1, 1)}},
    // Report bytes are raw: an ESC or a control byte among them is a coordinate.
    {"legacy_raw_bytes", {"\x1b[M\x23\x1b\x7f" "a"}, {Release(Button::None, 1, 95), K('a')}},
    {"legacy_split", {"\x1b[M", " ", "*", "%"}, {Press(Button::Left, 10, 5)}},
    {"legacy_waits", {"\x1b[M *"}, {}, true},
    {"legacy_then_timeout", {"\x1b[M *", Timeout(), "a"}, {K('a')}},
    {"urxvt", {"\x1b[32;10;5M\x1b[35;11;6M\x1b[67;12;7M\x1b[33;1;1M"},
     {Press(Button::Left, 10, 5), Release(Button::None, 11, 6), Motion(Button::None, 12, 7),
      Press(Button::Middle, 1, 1)}},
    {"urxvt_wheel", {"\x1b[96;1;1M\x1b[97;2;2M\x1b[113;3;3M\x1b[98;1;1M"}, {Wheel(-1, 1, 1), Wheel(1, 2, 2), With(4, Wheel(1, 3, 3)), SideWheel(-1, 1, 1)}},
    {"urxvt_low_and_huge_codes_dropped", {"\x1b[5;1;1M\x1b[99999999;1;1Ma"}, {K('a')}},
    {"urxvt_absurd", {"\x1b[32;123456789012;0M"}, {Press(Button::Left, 32767, 1)}},
    {"keys_between_reports", {"a\x1b[<0;2;3Mb\x1b[Ac"},
     {K('a'), Press(Button::Left, 2, 3), K('b'), Ext(72), K('c')}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Mouse, DecoderTable, ::testing::ValuesIn(kMouse),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

Event ModeReply(int mode, int value) {
  TerminalReply reply;
  reply.mode = mode;
  reply.value = value;
  return {std::nullopt, {}, reply};
}
Event CellReply(int width, int height) {
  TerminalReply reply;
  reply.kind = TerminalReply::Kind::kCellSize;
  reply.width = width;
  reply.height = height;
  return {std::nullopt, {}, reply};
}

// The answers to the questions asked on entry: none of them is a key.
// clang-format off
const Case kReplies[] = {
    {"mode_states", {"\x1b[?1016;2$y\x1b[?1016;1$ya\x1b[?1016;0$y"},
     {ModeReply(1016, 2), ModeReply(1016, 1), K('a'), ModeReply(1016, 0)}},
    {"cell_size", {"\x1b[6;16;8t\x1b[6;20;10tb"}, {CellReply(8, 16), CellReply(10, 20), K('b')}},
    {"split", {"\x1b[?10", "16;1$", "y", "\x1b[6;1", "6;9t"}, {ModeReply(1016, 1), CellReply(9, 16)}},
    // Other replies, malformed answers and cells of no size are dropped whole.
    {"others_dropped",
     {"\x1b[?1;2c\x1b[?1016$y\x1b[?1016;1;2$y\x1b[?;1$y\x1b[6;0;0t\x1b[6;16t\x1b[4;400;640t\x1b[?1016;1yc"},
     {K('c')}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Replies, DecoderTable, ::testing::ValuesIn(kReplies),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A sequence cut at any byte decodes as it does in one piece.
struct Whole {
  const char* name;
  std::string bytes;
  std::vector<Event> expected;
  bool latin1 = false;  // read in ISO-8859-1, not UTF-8
};
std::ostream& operator<<(std::ostream& os, const Whole& w) { return os << w.name; }

// clang-format off
const Whole kSplittable[] = {
    {"shift_tab", "\x1b[Z", {Ext(15)}},
    {"f12", "\x1b[24~", {Ext(134)}},
    {"ss3_f1", "\x1bOP", {Ext(59)}},
    {"alt_letter", "\x1b" "b", {Ext(48)}},
    {"ctrl_up", "x\x1b[1;5Ay", {K('x'), Ext(0x8D), K('y')}},
    {"rxvt_shift_home", "\x1b[7$x", {Ext(71), K('x')}},
    {"rxvt_alt_up", "\x1b\x1b[A", {Ext(0x98)}},
    {"kitty_alt_x", "\x1b[120;3u", {Ext(45)}},
    {"kitty_esc", "\x1b[27u", {K(27)}},
    {"modify_other_ctrl_enter", "\x1b[27;5;13~", {K(10)}},
    {"paste", "\x1b[200~a\x1b[201~", {K('a')}},
    {"sgr", "\x1b[<2;123;45m", {Release(Button::Right, 123, 45)}},
    {"legacy", Legacy(0, 33, 20), {Press(Button::Left, 33, 20)}},
    {"urxvt", "\x1b[32;7;9M", {Press(Button::Left, 7, 9)}},
    {"sgr_wheel", "\x1b[<65;3;4M", {Wheel(1, 3, 4)}},
    {"legacy_wheel", Legacy(64, 33, 20), {Wheel(-1, 33, 20)}},
    {"utf8", "\xe2\x95\x90\xc3\xa9", {K('\xcd'), K('\x82')}},
    {"osc", "\x1b]11;rgb:1/2/3\x07x", {K('x')}},
    {"dcs", "\x1bP1$r0m\x1b\\x", {K('x')}},
    {"apc", "\x1b_Gi=1;OK\x1b\\x", {K('x')}},
    {"mixed", "\r\x1b[A\xc3\xa9\x1b[<35;1;2M\x1bOS", {K(13), Ext(72), K('\x82'),
                                                      Motion(Button::None, 1, 2), Ext(62)}},
    {"eight_bit", "\xe9\x1b[A\x1b\xfc\x1b[M \xe9\xe9\x85\xa0",
     {K('\x82'), Ext(72), K('\x81'), Press(Button::Left, 201, 201), K('\xff')}, true},
};
// clang-format on

class SplitSequences : public ::testing::TestWithParam<Whole> {};

TEST_P(SplitSequences, DecodeTheSameAtEverySplit) {
  const Whole& w = GetParam();
  const InputCharset charset = w.latin1 ? Latin1() : InputCharset();
  for (std::size_t cut = 0; cut <= w.bytes.size(); ++cut) {
    SCOPED_TRACE("split at byte " + std::to_string(cut));
    EXPECT_TRUE(SameEvents(w.expected, Decode({w.bytes.substr(0, cut), w.bytes.substr(cut)}, nullptr, charset)));
  }
  std::vector<Chunk> bytewise;
  for (const char c : w.bytes) bytewise.emplace_back(std::string(1, c));
  SCOPED_TRACE("one byte per read");
  EXPECT_TRUE(SameEvents(w.expected, Decode(bytewise, nullptr, charset)));
}

INSTANTIATE_TEST_SUITE_P(Decoder, SplitSequences, ::testing::ValuesIn(kSplittable),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace pavok
