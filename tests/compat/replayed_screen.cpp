// SPDX-License-Identifier: MIT
#include "compat/replayed_screen.h"

#include <vterm.h>

#include <sstream>

#include "e2e/screen_cell.h"
#include "platform/console/cp437.h"

namespace pavok::compat {
namespace {

// What a colour stands for in the normal pair: the text's side or the ground's.
enum class Role { Fore, Back, None };

Role RoleOf(int colour, bool foreground_slot) {
  if (colour == -1) return foreground_slot ? Role::Fore : Role::Back;
  if (colour == 7 || colour == 15) return Role::Fore;  // light grey, white
  if (colour == 0 || colour == 8) return Role::Back;   // black, dark grey
  return Role::None;
}

int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* props = static_cast<ReplayedScreen::Props*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) props->cursor_visible = value->boolean != 0;
  if (prop == VTERM_PROP_MOUSE) props->mouse_mode = value->number;
  return 1;
}

const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, nullptr, SetTermProp, nullptr, nullptr, nullptr, nullptr,
};

// The length of `text` without a UTF-8 character cut off at its end.
std::size_t CompleteUtf8Prefix(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    auto b = static_cast<unsigned char>(text[text.size() - back]);
    if ((b & 0xC0) == 0x80) continue;
    std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return need > back ? text.size() - back : text.size();
  }
  return text.size();
}

// An 8-bit terminal's bytes as libvterm reads them in UTF-8: 0x80-0x9F are the C1
// controls (0x9B is CSI, 0x90 DCS), which become their 7-bit forms ESC 0x40-0x5F,
// or are dropped; 0xA0-0xFF are ISO 8859-1 characters.
std::string FromEightBit(std::string_view bytes, bool c1_controls) {
  std::string out;
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (b < 0xA0) {
      if (!c1_controls) continue;
      out += '\x1b';
      out += static_cast<char>(b - 0x40);
    } else {
      pavok::AppendUtf8(out, b);
    }
  }
  return out;
}

std::string FromAscii(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      pavok::AppendUtf8(out, U'\uFFFD');
    }
  }
  return out;
}

}  // namespace

Look Cell::look() const {
  // Reverse video swaps what the two colours are used for.
  Role seen_fore = reverse ? RoleOf(bg, false) : RoleOf(fg, true);
  Role seen_back = reverse ? RoleOf(fg, true) : RoleOf(bg, false);
  if (seen_fore == Role::Fore && seen_back == Role::Back) return Look::Normal;
  if (seen_fore == Role::Back && seen_back == Role::Fore) return Look::Inverted;
  return Look::Other;
}

ReplayedScreen::ReplayedScreen(Encoding encoding) : encoding_(encoding) {
  vt_ = vterm_new(kRows, kCols);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kCallbacks, &props_);
  vterm_screen_reset(screen_, 1);
}

ReplayedScreen::~ReplayedScreen() { vterm_free(vt_); }

void ReplayedScreen::Feed(std::string_view bytes) {
  if (encoding_ != Encoding::Utf8) {
    std::string text =
        encoding_ == Encoding::Ascii ? FromAscii(bytes) : FromEightBit(bytes, encoding_ == Encoding::EightBit);
    vterm_input_write(vt_, text.data(), text.size());
  } else {
    // libvterm 0.1 garbles a character whose bytes come in two writes.
    std::string text = std::move(utf8_tail_);
    text.append(bytes);
    std::size_t whole = CompleteUtf8Prefix(text);
    utf8_tail_ = text.substr(whole);
    vterm_input_write(vt_, text.data(), whole);
  }
  char answer[256];
  while (vterm_output_read(vt_, answer, sizeof answer) > 0) {
  }
}

Cell ReplayedScreen::At(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return Cell{};
  const e2e::ScreenCell seen = e2e::ReadCell(screen_, row, col);
  Cell out;
  out.text = seen.text;
  out.reverse = seen.reverse;
  out.fg = seen.fg;
  out.bg = seen.bg;
  return out;
}

std::string ReplayedScreen::Text(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len; ++c) out += At(row, c).text;
  return out;
}

std::string ReplayedScreen::Row(int row) const { return Text(row, 1, kCols); }

std::string ReplayedScreen::Dump() const {
  std::ostringstream out;
  for (int r = 1; r <= kRows; ++r) {
    std::string text = Row(r);
    text.erase(text.find_last_not_of(' ') + 1);
    out << (r < 10 ? " " : "") << r << "|" << text << "\n";
  }
  return out.str();
}

}  // namespace pavok::compat
