// SPDX-License-Identifier: MIT
// Input as events (PAVOKEVT.h): keys from the key queue and the other events from
// the event queue, in the order they came.
#include "PAVOKEVT.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/runtime/clock.h"
#include "platform/runtime/host.h"
#include "platform/runtime/platform_state.h"

namespace pavok {
namespace {

constexpr std::uint64_t kNone = static_cast<std::uint64_t>(-1);
constexpr int kMostClickInterval = 10000;

// A program that asks for events from now on gets mouse events too.
Host* EventHost() {
  Host* host = CurrentHost();
  if (host) Platform().events_wanted = true;
  return host;
}

std::int64_t TimeoutNs(int timeout_ms) { return timeout_ms < 0 ? -1 : static_cast<std::int64_t>(timeout_ms) * 1000000; }

bool TakeEvent(PavokEvent& ev) {
  PlatformState& platform = Platform();
  const std::uint64_t key = !platform.keys.Empty() ? platform.keys.FrontOrder() : kNone;
  const std::uint64_t event = !platform.events.Empty() ? platform.events.FrontOrder() : kNone;
  const std::uint64_t resize = platform.resize_notice ? platform.resize_notice->order : kNone;
  const std::uint64_t first = std::min({key, event, resize});
  ev = PavokEvent{};
  if (first == kNone) {
    // The hang-up comes after everything that came before it, and then every time.
    if (!platform.hung_up) return false;
    ev.type = PAVOK_EVENT_HANGUP;
    ev.time_ms = MonotonicMs();
    return true;
  }
  if (first == key) {
    std::string text;
    platform.keys.Pop(text, &ev.modifiers, &ev.time_ms);
    ev.type = PAVOK_EVENT_KEY;
    ev.key_length = static_cast<int>(text.size() > 2 ? 2 : text.size());
    for (int i = 0; i < ev.key_length; ++i) ev.key[i] = text[static_cast<std::size_t>(i)];
  } else if (first == event) {
    OrderedEvent taken;
    platform.events.Pop(taken);
    ev = taken.event;
  } else {
    ev = platform.resize_notice->event;
    ev.time_ms = MonotonicMs();
    platform.resize_notice.reset();
  }
  return true;
}

}  // namespace
}  // namespace pavok

extern "C" int PavokNextEvent(PavokEvent* ev, int timeout_ms) {
  if (!pavok::EventHost() || !ev) return -1;
  pavok::WaitPoint(pavok::TimeoutNs(timeout_ms));
  return pavok::TakeEvent(*ev) ? 1 : 0;
}

extern "C" int PavokSetClickInterval(int ms) {
  if (ms < 0 || ms > pavok::kMostClickInterval) return -1;
  pavok::Platform().click_interval_ms = ms;
  return 0;
}

extern "C" int PavokClickInterval(void) { return pavok::Platform().click_interval_ms; }

extern "C" int PavokInputFd(void) {
  pavok::Host* host = pavok::EventHost();
  return host ? host->InputFd() : -1;
}

extern "C" int PavokWaitInput(int timeout_ms) {
  if (!pavok::EventHost()) return -1;
  pavok::WaitPoint(pavok::TimeoutNs(timeout_ms));
  return pavok::InputReady() ? 1 : 0;
}
