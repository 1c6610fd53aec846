// SPDX-License-Identifier: MIT
#include "testkit/session.h"

#include "PAVOKTST.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/platform_state.h"

namespace pavok::kit {

Session& TheSession() {
  static Session session;
  return session;
}

Snapshot TakeSnapshot() {
  Snapshot shot;
  shot.cells = ScreenMemory();
  if (TerminalMouse()) shot.mouse = TerminalMouse()->Overlay();
  shot.cursor = CursorPosition();
  return shot;
}

std::optional<ScreenView> ViewedScreen() {
  const Session& s = TheSession();
  if (s.phase == Session::Phase::None) return std::nullopt;
  if (s.phase == Session::Phase::Done && s.final) return ScreenView{&s.final->cells, s.final->mouse, s.final->cursor};
  return ScreenView{&ScreenMemory(), TerminalMouse() ? TerminalMouse()->Overlay() : CursorOverlay{}, CursorPosition()};
}

bool Scripting() {
  const Session::Phase phase = TheSession().phase;
  return phase == Session::Phase::Ready || phase == Session::Phase::Running;
}

int Queue(Step step) {
  Session& s = TheSession();
  if (!Scripting()) return PAVOK_TEST_ERROR;
  if (s.phase == Session::Phase::Running) {
    s.steps.insert(s.steps.begin() + static_cast<std::ptrdiff_t>(s.insert_at++), std::move(step));
  } else {
    s.steps.push_back(std::move(step));
  }
  return PAVOK_TEST_OK;
}

}  // namespace pavok::kit
