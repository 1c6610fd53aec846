#include "platform/runtime/platform_state.h"

namespace pavok {
namespace {

struct Router final : InputSink {
  void Key(std::string_view key) override { Keyboard().Push(key); }
  void Mouse(const MouseReport& report) override {
    if (TerminalMouseDriver* mouse = TerminalMouse()) mouse->Report(report);
  }
};

}  // namespace

InputSink& InputRouter() {
  static Router router;  // holds nothing: it only routes
  return router;
}

PlatformState& Platform() {
  static PlatformState state;
  return state;
}

}  // namespace pavok
