// SPDX-License-Identifier: MIT
// PAVOKTST.h: a test's begin and end, and the run.
#include <cstdint>
#include <memory>

#include "PAVOKTST.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/driver_vector.h"
#include "platform/runtime/host.h"
#include "platform/runtime/system.h"
#include "testkit/process_reset.h"
#include "testkit/script_host.h"
#include "testkit/session.h"

namespace pavok::kit {
namespace {

LocalTime ScriptTime() { return LocalTimeOf(TheSession().clock_ms); }
std::int64_t ScriptMonotonicMs() { return TheSession().monotonic_ms; }

// Every end of the program inside Pavok comes back here instead of ending the process.
[[noreturn]] void ThrowOnExit(int status) {
  Session& s = TheSession();
  if (!s.exit_status) s.exit_status = status;
  if (!s.final) s.final = TakeSnapshot();
  throw ProgramEnded{*s.exit_status};
}

// The run is over: the screen as the program left it is kept, the console let go.
void CloseRun() {
  Session& s = TheSession();
  if (!s.final) s.final = TakeSnapshot();
  SetHost(nullptr);
  s.phase = Session::Phase::Done;
}

// Not from inside a run: the program is still running on the console.
bool InsideRun() { return TheSession().phase == Session::Phase::Running; }

}  // namespace
}  // namespace pavok::kit

extern "C" int PavokTestBegin(void) {
  using namespace pavok;
  if (kit::InsideRun()) return PAVOK_TEST_ERROR;
  testing::ResetProcessState();
  kit::TheSession() = kit::Session{};
  kit::TheSession().phase = kit::Session::Phase::Ready;
  SetTimeSource(&kit::ScriptTime);
  SetMonotonicSource(&kit::ScriptMonotonicMs);
  SetExitHandler(&kit::ThrowOnExit);
  StartTerminalMouse();
  return PAVOK_TEST_OK;
}

extern "C" void PavokTestEnd(void) {
  if (pavok::kit::InsideRun()) return;
  pavok::testing::ResetProcessState();
  pavok::kit::TheSession() = pavok::kit::Session{};
}

extern "C" int PavokTestRun(int (*program)(void), int* status) {
  using namespace pavok::kit;
  Session& s = TheSession();
  if (s.phase != Session::Phase::Ready || !program) return PAVOK_TEST_ERROR;
  s.phase = Session::Phase::Running;
  pavok::SetHost(std::make_unique<ScriptHost>(s));
  int outcome = PAVOK_TEST_RETURNED;
  int value = -1;
  try {
    value = program();
    // An end the program caught and did not pass on is still its end.
    if (s.stopped) {
      outcome = PAVOK_TEST_STOPPED;
      value = -1;
    } else if (s.exit_status) {
      outcome = PAVOK_TEST_EXITED;
      value = *s.exit_status;
    }
  } catch (const ProgramEnded& end) {
    outcome = PAVOK_TEST_EXITED;
    value = end.status;
  } catch (const RunStopped&) {
    outcome = PAVOK_TEST_STOPPED;
  } catch (...) {
    CloseRun();
    throw;
  }
  CloseRun();
  if (status) *status = value;
  return outcome;
}

extern "C" int PavokTestStepsLeft(void) {
  const pavok::kit::Session& s = pavok::kit::TheSession();
  if (s.phase == pavok::kit::Session::Phase::None) return PAVOK_TEST_ERROR;
  return static_cast<int>(s.steps.size() - s.next);
}

extern "C" int PavokTestEndsGiven(void) {
  const pavok::kit::Session& s = pavok::kit::TheSession();
  return s.phase == pavok::kit::Session::Phase::None ? PAVOK_TEST_ERROR : s.ends_given;
}
