// SPDX-License-Identifier: MIT
// Input that comes while the scripted terminal is smaller than 80x25, held as the
// terminal host holds it at the size notice: in order, with only a lone Esc looked
// for.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/input_decoder.h"

namespace pavok::kit {

class HeldInput {
 public:
  // Holds one complete read; true when a lone Esc came in it.
  bool Hold(std::string_view bytes);
  // What was held, in order; nothing is held after it.
  std::string Release();
  // What was held is gone (the terminal's unread input was flushed).
  void Drop() { held_.clear(); }

 private:
  struct EscWatch final : InputSink {
    void Key(std::string_view key, int /*modifiers*/) override { seen = seen || key == "\x1b"; }
    void Mouse(const MouseReport&) override {}
    bool seen = false;
  };

  std::string held_;
  EscWatch watch_;
  InputDecoder watch_decoder_{watch_};
};

}  // namespace pavok::kit
