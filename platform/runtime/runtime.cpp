// Ties the platform's parts together: the input decoder feeds the keyboard queue and
// the terminal mouse driver; the host decides where frames and input come from.
#include <time.h>

#include "platform/runtime/host.h"
#include "platform/terminal/input_decoder.h"
#include "platform/console/key_queue.h"
#include "platform/mouse/terminal_mouse.h"

namespace pavok {
namespace {

// Null before StartTerminalMouse() and after StopTerminalMouse(); Router drops mouse reports while
// it is null.
std::unique_ptr<TerminalMouseDriver> terminal_mouse;

struct Router final : InputSink {
  void Key(std::string_view key) override { Keyboard().Push(key); }
  void Mouse(const MouseReport& report) override {
    if (terminal_mouse) terminal_mouse->Report(report);
  }
};

Router router;
// Declared after router, which it is given: objects in one file are constructed in order of
// declaration.
InputDecoder decoder(router);
std::unique_ptr<Host> host;

}  // namespace

void Host::Pause(int milliseconds) {
  timespec ts{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  // When a signal interrupts the sleep, nanosleep writes the time left into ts, so the next round
  // sleeps only the rest.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void Host::DiscardInput() { Keyboard().Clear(); }

InputDecoder& Decoder() { return decoder; }

TerminalMouseDriver* TerminalMouse() { return terminal_mouse.get(); }

TerminalMouseDriver& StartTerminalMouse() {
  if (!terminal_mouse) {
    terminal_mouse = std::make_unique<TerminalMouseDriver>();
    terminal_mouse->SetPollHook([] { PollPoint(); });
  }
  // Done on every call, so the existing driver is put back if another was installed meanwhile.
  InstallMouseDriver(terminal_mouse.get());
  return *terminal_mouse;
}

void StopTerminalMouse() {
  // Uninstalled before it is destroyed, so no dangling pointer stays installed; another driver is
  // left in place.
  if (terminal_mouse && InstalledMouseDriver() == terminal_mouse.get()) InstallMouseDriver(nullptr);
  terminal_mouse.reset();
}

void SetHost(std::unique_ptr<Host> next) { host = std::move(next); }

Host* CurrentHost() { return host.get(); }

void PollPoint(bool may_wait) {
  if (host) host->Poll(may_wait);
}

}  // namespace pavok
