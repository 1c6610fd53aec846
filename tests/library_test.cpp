// SPDX-License-Identifier: MIT
// The seven routines against a driver that records every register record it is
// given and answers from a script.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PAVOKCOM.h"
#include "PAVOKI33.h"
#include "pavok/internal.h"
#include "platform/runtime/driver_vector.h"
#include "support/process_state.h"
#include "support/registers.h"

namespace {

using pavok::Registers;

using pavok::testing::RegisterDifference;
using pavok::testing::Regs;

// The records the driver was given, call by call, against those expected.
::testing::AssertionResult SameCalls(const std::vector<Registers>& want, const std::vector<Registers>& got) {
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) {
    std::string difference = RegisterDifference(got[i], want[i]);
    if (!difference.empty()) return ::testing::AssertionFailure() << "driver call " << i + 1 << ": " << difference;
  }
  if (want.size() != got.size()) {
    return ::testing::AssertionFailure() << want.size() << " driver calls expected, got " << got.size();
  }
  return ::testing::AssertionSuccess();
}

std::vector<std::int16_t> Functions(const std::vector<Registers>& calls) {
  std::vector<std::int16_t> functions;
  functions.reserve(calls.size());
  for (const Registers& r : calls) functions.push_back(r.AX);
  return functions;
}

// A reply to function 3: the button state and the position.
Registers Status(std::int16_t buttons, std::int16_t x, std::int16_t y) { return Regs(3, buttons, x, y); }

// Records every call. Scripted replies replace the whole record, as a driver
// leaves the registers; function 6 replies are scripted per button, so a query
// about the wrong button gets no answer meant for another.
class RecordingDriver : public pavok::MouseDriver {
 public:
  void Answer(std::int16_t function, Registers reply) { replies_[{function, 0}].push_back(reply); }
  // The reply to a function 6 query about `button`: release count and position.
  void AnswerRelease(std::int16_t button, std::int16_t count, std::int16_t x = 0, std::int16_t y = 0,
                     std::int16_t buttons_after = 0) {
    replies_[{6, button}].push_back(Regs(buttons_after, count, x, y));
  }

  void Interrupt(Registers& regs) override {
    calls.push_back(regs);
    if (on_call) on_call(regs);
    auto key = std::make_pair(regs.AX, regs.AX == 6 ? regs.BX : std::int16_t{0});
    auto found = replies_.find(key);
    if (found != replies_.end() && !found->second.empty()) {
      regs = found->second.front();
      found->second.pop_front();
      return;
    }
    if (regs.AX == 3) ADD_FAILURE() << "unscripted status query (function 3)";
    if (regs.AX == 6) {
      ADD_FAILURE() << "unscripted release query about button " << regs.BX;
      regs.AX = 0;  // a release with every button up ends the wait, so a faulty
      regs.BX = 1;  // library cannot hang the test
    }
  }

  std::vector<Registers> calls;
  // Runs at each call, after it is recorded and before it is answered.
  std::function<void(const Registers&)> on_call;

 private:
  std::map<std::pair<std::int16_t, std::int16_t>, std::deque<Registers>> replies_;
};

class PavokLibrary : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { pavok::testing::ResetProcessState(); }

  // As at the start of a run, with the recording driver installed.
  void Fresh() {
    pavok::testing::ResetProcessState();
    pavok::InstallMouseDriver(&driver_);
  }

  // PavokInt with a mouse present; the calls recorded so far are forgotten.
  void Init() {
    driver_.Answer(0, Regs(-1, 2));
    std::int16_t ck = 0, buttons = 0;
    PavokInt(ck, buttons);
    ASSERT_EQ(Pavok.PavokComInt, -1);
    driver_.calls.clear();
  }

  RecordingDriver driver_;
};

// ---- PavokInt ----

struct InitCase {
  const char* name;
  bool installed;
  Registers reply;
  std::int16_t ck, buttons, com_int;
};

TEST_F(PavokLibrary, InitHandsOnPresenceAndButtonCode) {
  // clang-format off
  const InitCase cases[] = {
      {"mouse, code -1", true, Regs(-1, -1), -1, -1, -1},
      {"mouse, code 2", true, Regs(-1, 2), -1, 2, -1},
      {"mouse, code 5", true, Regs(-1, 5), -1, 5, -1},
      {"mouse, code 3", true, Regs(-1, 3), -1, 3, -1},
      {"driver says no mouse", true, Regs(0, 0), 0, 0, 0},
      {"presence word 1 is not -1", true, Regs(1, 3), 1, 3, 0},
      {"no driver installed", false, Regs(0), 0, 0, 0},
  };
  // clang-format on
  for (const InitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    driver_.calls.clear();
    if (c.installed) driver_.Answer(0, c.reply);
    pavok::InstallMouseDriver(c.installed ? &driver_ : nullptr);
    Pavok = PavokCommon{0, 7, 7, 4};  // states and code left over from before
    std::int16_t ck = 99, buttons = 99;

    PavokInt(ck, buttons);

    EXPECT_EQ(ck, c.ck);
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(Pavok.PavokComInt, c.com_int);
    EXPECT_EQ(Pavok.PavokComCsr, 0);
    EXPECT_EQ(Pavok.PavokComPen, 0);
    EXPECT_EQ(Pavok.PavokComRC, 0);
    // The registers start all zero, so the reset call is a record of zeros.
    EXPECT_TRUE(SameCalls(c.installed ? std::vector{Regs(0)} : std::vector<Registers>{}, driver_.calls));
  }
}

TEST_F(PavokLibrary, InitWritesButtonsAfterCkAndStillSeesTheMouse) {
  driver_.Answer(0, Regs(-1, 3));
  std::int16_t both = 0;
  PavokInt(both, both);
  EXPECT_EQ(both, 3);
  EXPECT_EQ(Pavok.PavokComInt, -1);
}

TEST_F(PavokLibrary, InitAgainResetsDriverAndRememberedStates) {
  Init();
  PavokSet(1);
  PavokPen(1);
  driver_.Answer(0, Regs(-1, 2));
  std::int16_t ck = 0, buttons = 0;
  PavokInt(ck, buttons);
  EXPECT_EQ(Pavok.PavokComCsr, 0);
  EXPECT_EQ(Pavok.PavokComPen, 0);
  PavokSet(1);
  PavokPen(1);
  EXPECT_EQ(Functions(driver_.calls), (std::vector<std::int16_t>{1, 13, 0, 1, 13}));

  // A later reset that finds no mouse takes the library out of service.
  driver_.Answer(0, Regs(0, 0));
  PavokInt(ck, buttons);
  EXPECT_EQ(Pavok.PavokComInt, 0);
  PavokSet(0);
  EXPECT_EQ(Pavok.PavokComRC, -1);
}

// ---- every routine refuses without a mouse ----

struct RefusedCase {
  const char* name;
  std::function<void(std::int16_t (&)[5])> call;
};

// Each routine but PavokInt, also with parameters that are out of range as well.
const RefusedCase kEveryRoutine[] = {
    {"PavokSet(1)", [](auto&) { PavokSet(1); }},
    {"PavokSet(0)", [](auto&) { PavokSet(0); }},
    {"PavokPen(1)", [](auto&) { PavokPen(1); }},
    {"PavokPen(0)", [](auto&) { PavokPen(0); }},
    {"PavokCsr(7, -1, 0)", [](auto&) { PavokCsr(7, -1, 0); }},
    {"PavokLoc(1, 1)", [](auto&) { PavokLoc(1, 1); }},
    {"PavokLoc(0, 81), bad as well", [](auto&) { PavokLoc(0, 81); }},
    {"PavokWin(5, 4, 19, 77)", [](auto&) { PavokWin(5, 4, 19, 77); }},
    {"PavokWin(0, 0, 0, 0), bad as well", [](auto&) { PavokWin(0, 0, 0, 0); }},
    {"PavokKey", [](auto& o) { PavokKey(o[0], o[1], o[2], o[3], o[4]); }},
};

TEST_F(PavokLibrary, RoutinesRefuseWithoutMouse) {
  for (bool after_failed_init : {false, true}) {
    for (const RefusedCase& c : kEveryRoutine) {
      SCOPED_TRACE(std::string(c.name) + (after_failed_init ? ", after PavokInt found no mouse" : ", before PavokInt"));
      Fresh();
      if (after_failed_init) {
        driver_.Answer(0, Regs(0, 0));
        std::int16_t ck = 0, buttons = 0;
        PavokInt(ck, buttons);
      }
      driver_.calls.clear();
      Pavok = PavokCommon{0, 5, 6, 3};
      std::int16_t outputs[5] = {91, 92, 93, 94, 95};

      c.call(outputs);

      EXPECT_EQ(Pavok.PavokComRC, -1);
      EXPECT_EQ(Pavok.PavokComInt, 0);
      EXPECT_EQ(Pavok.PavokComCsr, 5);
      EXPECT_EQ(Pavok.PavokComPen, 6);
      EXPECT_TRUE(SameCalls({}, driver_.calls));
      for (int i = 0; i < 5; ++i) EXPECT_EQ(outputs[i], 91 + i) << "output " << i + 1;
    }
  }
}

// ---- the driver that PavokInt reset goes away ----

struct DriverChange {
  const char* name;
  // Takes the reset driver away; `other` is a driver that may take its place.
  std::function<void(RecordingDriver& reset, RecordingDriver& other)> change;
};

// clang-format off
const DriverChange kDriverChanges[] = {
    {"removed", [](RecordingDriver&, RecordingDriver&) { pavok::InstallMouseDriver(nullptr); }},
    {"another in its place",
     [](RecordingDriver&, RecordingDriver& other) { pavok::InstallMouseDriver(&other); }},
    {"removed, then installed again",
     [](RecordingDriver& reset, RecordingDriver&) {
       pavok::InstallMouseDriver(nullptr);
       pavok::InstallMouseDriver(&reset);
     }},
};
// clang-format on

// Until the next PavokInt nothing answers for the driver that was reset: the
// routines say "no mouse" and call nobody, whatever is installed now.
TEST_F(PavokLibrary, RoutinesRefuseOnceTheResetDriverIsGone) {
  for (const DriverChange& change : kDriverChanges) {
    for (const RefusedCase& c : kEveryRoutine) {
      SCOPED_TRACE(std::string(c.name) + ", driver " + change.name);
      Fresh();
      Init();
      PavokSet(1);
      RecordingDriver other;
      change.change(driver_, other);
      driver_.calls.clear();
      Pavok.PavokComRC = 9;
      std::int16_t outputs[5] = {91, 92, 93, 94, 95};

      c.call(outputs);

      EXPECT_EQ(Pavok.PavokComRC, -1);
      EXPECT_TRUE(SameCalls({}, driver_.calls)) << "the reset driver";
      EXPECT_TRUE(SameCalls({}, other.calls)) << "the driver in its place";
      for (int i = 0; i < 5; ++i) EXPECT_EQ(outputs[i], 91 + i) << "output " << i + 1;
    }
  }
}

TEST_F(PavokLibrary, PavokIntTakesOnTheDriverInstalledNow) {
  Init();
  RecordingDriver other;
  pavok::InstallMouseDriver(&other);
  PavokSet(1);
  ASSERT_EQ(Pavok.PavokComRC, -1);
  other.Answer(0, Regs(-1, -1));
  std::int16_t ck = 0, buttons = 0;
  PavokInt(ck, buttons);
  PavokSet(1);
  EXPECT_EQ(Pavok.PavokComRC, 0);
  EXPECT_EQ(Functions(other.calls), (std::vector<std::int16_t>{0, 1}));
  EXPECT_TRUE(SameCalls({}, driver_.calls));
}

// The driver goes while PavokKey waits for a release (the console ended at one of
// its poll points, say): the wait stops at once instead of polling nothing, or
// another driver, forever.
TEST_F(PavokLibrary, KeyStopsWaitingWhenTheDriverGoesAway) {
  for (const DriverChange& change : kDriverChanges) {
    SCOPED_TRACE(std::string("driver ") + change.name);
    Fresh();
    Init();
    RecordingDriver other;
    // The right button: an interrupt that nobody answers gives its number back as
    // a count of one, which a wait that went on would take for a release.
    driver_.Answer(3, Status(2, 100, 40));
    driver_.AnswerRelease(1, 0, 0, 0, 2);
    driver_.AnswerRelease(1, 0, 0, 0, 2);
    int release_queries = 0;
    driver_.on_call = [&](const Registers& regs) {
      if (regs.AX == 6 && ++release_queries == 2) change.change(driver_, other);
    };
    Pavok.PavokComRC = 9;
    std::int16_t outputs[5] = {91, 92, 93, 94, 95};

    PavokKey(outputs[0], outputs[1], outputs[2], outputs[3], outputs[4]);

    EXPECT_EQ(Pavok.PavokComRC, -1);
    EXPECT_EQ(Functions(driver_.calls), (std::vector<std::int16_t>{3, 6, 6}));
    EXPECT_TRUE(SameCalls({}, other.calls)) << "the driver in its place";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(outputs[i], 91 + i) << "output " << i + 1;
  }
}

// The console ends and starts again: its new terminal mouse driver has not been
// reset by PavokInt, and the routines say so until PavokInt is called.
TEST(PavokConsoleMouse, ANewConsoleNeedsPavokIntAgain) {
  pavok::testing::ResetProcessState();
  pavok::StartTerminalMouse();
  std::int16_t ck = 0, buttons = 0;
  PavokInt(ck, buttons);
  ASSERT_EQ(ck, -1);
  pavok::StopTerminalMouse();
  pavok::TerminalMouseDriver& mouse = pavok::StartTerminalMouse();

  PavokSet(1);
  EXPECT_EQ(Pavok.PavokComRC, -1);
  EXPECT_FALSE(mouse.Overlay().visible);

  PavokInt(ck, buttons);
  PavokSet(1);
  EXPECT_EQ(Pavok.PavokComRC, 0);
  EXPECT_TRUE(mouse.Overlay().visible);
  pavok::testing::ResetProcessState();
}

// ---- PavokSet and PavokPen ----

struct StateCase {
  const char* name;
  void (*routine)(std::int16_t);
  std::vector<std::int16_t> values;
  std::vector<std::int16_t> functions;
  std::int16_t csr, pen;
};

TEST_F(PavokLibrary, SetAndPenCallDriverOnlyWhenStateFlips) {
  const StateCase cases[] = {
      {"show twice: one call", PavokSet, {1, 1}, {1}, 1, 0},
      {"show then 5: 5 stored as given", PavokSet, {1, 5}, {1}, 5, 0},
      {"show, 5, hide", PavokSet, {1, 5, 0}, {1, 2}, 0, 0},
      {"hide while hidden: no call", PavokSet, {0}, {}, 0, 0},
      {"show -1, hide twice", PavokSet, {-1, 0, 0}, {1, 2}, 0, 0},
      {"show -32768", PavokSet, {-32768}, {1}, -32768, 0},
      {"pen on twice: one call", PavokPen, {-1, -1}, {13}, 0, -1},
      {"pen on, off, off, 7", PavokPen, {1, 0, 0, 7}, {13, 14, 13}, 0, 7},
      {"pen off while off: no call", PavokPen, {0}, {}, 0, 0},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Init();
    for (std::int16_t value : c.values) {
      Pavok.PavokComRC = 9;
      c.routine(value);
      EXPECT_EQ(Pavok.PavokComRC, 0) << "after value " << value;
    }
    EXPECT_EQ(Functions(driver_.calls), c.functions);
    EXPECT_EQ(Pavok.PavokComCsr, c.csr);
    EXPECT_EQ(Pavok.PavokComPen, c.pen);
  }
}

// ---- PavokCsr ----

TEST_F(PavokLibrary, CsrPassesValuesUntouched) {
  const Registers cases[] = {Regs(10, 7, -1, 0), Regs(10, 0, 0x77FF, 0x7700), Regs(10, 1, 6, 7),
                             Regs(10, -32768, 32767, -32768)};
  for (const Registers& want : cases) {
    SCOPED_TRACE(::testing::Message() << "PavokCsr(" << want.BX << ", " << want.CX << ", " << want.DX << ")");
    Fresh();
    Init();
    PavokLoc(0, 0);
    ASSERT_EQ(Pavok.PavokComRC, 1);
    PavokCsr(want.BX, want.CX, want.DX);
    EXPECT_EQ(Pavok.PavokComRC, 0);
    EXPECT_TRUE(SameCalls({want}, driver_.calls));
  }
}

// ---- PavokLoc and PavokWin ----

struct PlaceCase {
  const char* name;
  std::function<void()> call;
  std::int16_t rc;
  std::vector<Registers> calls;
};

TEST_F(PavokLibrary, LocAndWinCheckRangesInOrderAndSendDriverCoordinates) {
  // clang-format off
  const PlaceCase cases[] = {
      {"PavokLoc(25, 80)", [] { PavokLoc(25, 80); }, 0, {Regs(4, 0, 632, 192)}},
      {"PavokLoc(1, 1)", [] { PavokLoc(1, 1); }, 0, {Regs(4, 0, 0, 0)}},
      {"PavokLoc(1, 26)", [] { PavokLoc(1, 26); }, 0, {Regs(4, 0, 200, 0)}},
      {"PavokLoc(26, 1)", [] { PavokLoc(26, 1); }, 1, {}},
      {"PavokLoc(0, 1)", [] { PavokLoc(0, 1); }, 1, {}},
      {"PavokLoc(1, 0)", [] { PavokLoc(1, 0); }, 2, {}},
      {"PavokLoc(1, 81)", [] { PavokLoc(1, 81); }, 2, {}},
      {"PavokLoc(0, 81): row first", [] { PavokLoc(0, 81); }, 1, {}},
      {"PavokLoc(-32768, -32768)", [] { PavokLoc(-32768, -32768); }, 1, {}},
      {"PavokLoc(25, 32767)", [] { PavokLoc(25, 32767); }, 2, {}},
      {"PavokWin(5, 4, 19, 77)", [] { PavokWin(5, 4, 19, 77); }, 0,
       {Regs(7, 0, 24, 608), Regs(8, 0, 32, 144)}},
      {"PavokWin(19, 77, 5, 4): corners not reordered", [] { PavokWin(19, 77, 5, 4); }, 0,
       {Regs(7, 0, 608, 24), Regs(8, 0, 144, 32)}},
      {"PavokWin(1, 1, 25, 80)", [] { PavokWin(1, 1, 25, 80); }, 0,
       {Regs(7, 0, 0, 632), Regs(8, 0, 0, 192)}},
      {"PavokWin(0, 0, 0, 0): upper-left row first", [] { PavokWin(0, 0, 0, 0); }, 1, {}},
      {"PavokWin(26, 1, 1, 1)", [] { PavokWin(26, 1, 1, 1); }, 1, {}},
      {"PavokWin(1, 81, 26, 0)", [] { PavokWin(1, 81, 26, 0); }, 2, {}},
      {"PavokWin(1, 0, 0, 0)", [] { PavokWin(1, 0, 0, 0); }, 2, {}},
      {"PavokWin(1, 1, 26, 81)", [] { PavokWin(1, 1, 26, 81); }, 3, {}},
      {"PavokWin(1, 1, 0, 80)", [] { PavokWin(1, 1, 0, 80); }, 3, {}},
      {"PavokWin(1, 1, 25, 81)", [] { PavokWin(1, 1, 25, 81); }, 4, {}},
      {"PavokWin(1, 1, 25, 0)", [] { PavokWin(1, 1, 25, 0); }, 4, {}},
  };
  // clang-format on
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Init();
    Pavok.PavokComRC = 9;
    c.call();
    EXPECT_EQ(Pavok.PavokComRC, c.rc);
    EXPECT_TRUE(SameCalls(c.calls, driver_.calls));
  }
}

TEST_F(PavokLibrary, RefusedLocAndWinLeaveRegistersAsTheyWere) {
  Init();
  PavokLoc(3, 4);
  PavokLoc(1, 81);
  PavokWin(1, 1, 25, 81);
  PavokSet(1);
  EXPECT_TRUE(SameCalls({Regs(4, 0, 24, 16), Regs(1, 0, 24, 16)}, driver_.calls));
}

// ---- the register records across calls ----

TEST_F(PavokLibrary, WordsNotSetByARoutineCarryThePreviousCallsValues) {
  Init();
  // A reply that also changes words the library never reads must not leak into
  // the next call's registers.
  Registers status = Regs(3, 0, 300, 100);
  status.SI = 0x55;
  status.FLAGS = 0x202;
  driver_.Answer(3, status);
  driver_.Answer(3, Regs(3, 2, 0, 0));
  driver_.AnswerRelease(1, 1, 80, 40);
  driver_.Answer(0, Regs(-1, 2));
  std::int16_t mk, prow, pcol, rrow, rcol, ck, buttons;

  PavokLoc(3, 4);
  PavokSet(1);
  PavokCsr(1, 6, 7);
  PavokKey(mk, prow, pcol, rrow, rcol);
  PavokPen(1);
  PavokWin(2, 3, 4, 5);
  PavokKey(mk, prow, pcol, rrow, rcol);
  PavokInt(ck, buttons);
  PavokSet(1);

  EXPECT_TRUE(SameCalls(
      {
          Regs(4, 0, 24, 16),  // PavokLoc
          Regs(1, 0, 24, 16),  // PavokSet: show
          Regs(10, 1, 6, 7),   // PavokCsr
          Regs(3, 1, 6, 7),    // PavokKey: status
          Regs(13, 1, 6, 7),   // PavokPen: on
          Regs(7, 1, 16, 32),  // PavokWin: horizontal
          Regs(8, 1, 8, 24),   //           vertical
          Regs(3, 1, 8, 24),   // PavokKey: status
          Regs(6, 1, 8, 24),   //           release of the right button
          Regs(0, 1, 8, 24),   // PavokInt: reset
          Regs(1, 1, 8, 24),   // PavokSet: show again after the reset
      },
      driver_.calls));
}

// ---- PavokKey ----

// A function 6 reply: the release count and the last release's position, and in AX
// the buttons down after the call.
struct Release {
  std::int16_t button, count, x, y, buttons_after;
};

struct KeyCase {
  const char* name;
  Registers status;  // the reply to function 3
  std::vector<Release> releases;
  std::vector<std::int16_t> asked;  // the buttons function 6 is asked about, in order
  std::int16_t mk, prow, pcol, rrow, rcol;
};

TEST_F(PavokLibrary, KeyCapturesPressAndReleaseCells) {
  // clang-format off
  const KeyCase cases[] = {
      {"no button: position only", Status(0, 100, 40), {}, {}, 0, 6, 13, 99, 99},
      {"no button at 639, 199", Status(0, 639, 199), {}, {}, 0, 25, 80, 99, 99},
      {"no button at 0, 0", Status(0, 0, 0), {}, {}, 0, 1, 1, 99, 99},
      {"no button at -1, -8: truncation toward zero", Status(0, -1, -8), {}, {}, 0, 0, 1, 99,
       99},
      {"no button at -9, -32768", Status(0, -9, -32768), {}, {}, 0, -4095, 0, 99, 99},
      {"left held at 100, 40, released at 212, 96",
       Status(1, 100, 40),
       {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, {0, 1, 212, 96, 0}},
       {0, 0, 0},
       1, 6, 13, 13, 27},
      {"right asks about button 1",
       Status(2, 100, 40),
       {{1, 0, 0, 0, 2}, {1, 1, 8, 16, 0}},
       {1, 1},
       2, 6, 13, 3, 2},
      {"released before the first query: it ends the wait",
       Status(1, 632, 192),
       {{0, 1, 0, 0, 0}},
       {0},
       1, 25, 80, 1, 1},
      {"three releases counted", Status(1, 0, 0), {{0, 3, 64, 64, 0}}, {0}, 1, 1, 1, 9, 9},
      {"count 32768 read as -32768 still ends the wait",
       Status(1, 0, 0),
       {{0, -32768, 16, 16, 0}},
       {0},
       1, 1, 1, 3, 3},
      // A count while the button is still down is of a release from before the
      // press: it is dropped, and the wait goes on to this press's release.
      {"a release from before the press, the button still down",
       Status(1, 8, 8),
       {{0, 1, 80, 80, 1}, {0, 0, 0, 0, 1}, {0, 1, 160, 40, 0}},
       {0, 0, 0},
       1, 2, 2, 6, 21},
      {"two releases from before, the right one still down",
       Status(2, 8, 8),
       {{1, 2, 80, 80, 2}, {1, 1, 160, 40, 0}},
       {1, 1},
       2, 2, 2, 6, 21},
      {"the earlier release and this one in one reply",
       Status(1, 8, 8),
       {{0, 2, 160, 40, 0}},
       {0},
       1, 2, 2, 6, 21},
      {"a count with only another button down ends the wait",
       Status(1, 8, 8),
       {{0, 1, 160, 40, 2}},
       {0},
       1, 2, 2, 6, 21},
      {"left and right (3): left first, cell of the last reply",
       Status(3, 0, 0),
       {{0, 0, 0, 0, 3}, {0, 1, 40, 40, 2}, {1, 0, 0, 0, 2}, {1, 1, 80, 160, 0}},
       {0, 0, 1, 1},
       3, 1, 1, 21, 11},
      {"left and right (3): the left one is pressed again before the right is up",
       Status(3, 0, 0),
       {{0, 1, 40, 40, 2}, {1, 1, 80, 160, 1}},
       {0, 1},
       3, 1, 1, 21, 11},
      {"middle alone (4) asks about button 2",
       Status(4, 320, 96),
       {{2, 0, 0, 0, 4}, {2, 1, 328, 104, 0}},
       {2, 2},
       4, 13, 41, 14, 42},
      {"left and middle (5)",
       Status(5, 0, 0),
       {{0, 1, 8, 8, 4}, {2, 1, 16, 24, 0}},
       {0, 2},
       5, 1, 1, 4, 3},
      {"right and middle (6)",
       Status(6, 0, 0),
       {{1, 1, 8, 8, 4}, {2, 0, 0, 0, 4}, {2, 1, 24, 16, 0}},
       {1, 2, 2},
       6, 1, 1, 3, 4},
      {"all three (7)",
       Status(7, 0, 0),
       {{0, 1, 8, 8, 6}, {1, 1, 16, 16, 4}, {2, 1, 56, 48, 0}},
       {0, 1, 2},
       7, 1, 1, 7, 8},
      {"state 8 names no button: no wait, release cell is the status cell",
       Status(8, 100, 40),
       {},
       {},
       8, 6, 13, 6, 13},
      {"state 9: left plus a bit that names no button",
       Status(9, 0, 0),
       {{0, 1, 8, 8, 8}},
       {0},
       9, 1, 1, 2, 2},
      {"state -1: every bit set waits for the three buttons",
       Status(-1, 0, 0),
       {{0, 1, 0, 0, 6}, {1, 1, 0, 0, 4}, {2, 1, 632, 192, 0}},
       {0, 1, 2},
       -1, 1, 1, 25, 80},
  };
  // clang-format on
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Init();
    driver_.Answer(3, c.status);
    for (const Release& r : c.releases) driver_.AnswerRelease(r.button, r.count, r.x, r.y, r.buttons_after);
    Pavok.PavokComRC = 9;
    std::int16_t mk = 99, prow = 99, pcol = 99, rrow = 99, rcol = 99;

    PavokKey(mk, prow, pcol, rrow, rcol);

    EXPECT_EQ(Pavok.PavokComRC, 0);
    EXPECT_EQ(mk, c.mk);
    EXPECT_EQ(prow, c.prow);
    EXPECT_EQ(pcol, c.pcol);
    EXPECT_EQ(rrow, c.rrow);
    EXPECT_EQ(rcol, c.rcol);
    ASSERT_FALSE(driver_.calls.empty());
    EXPECT_EQ(driver_.calls[0].AX, 3);
    std::vector<std::int16_t> asked;
    for (std::size_t i = 1; i < driver_.calls.size(); ++i) {
      EXPECT_EQ(driver_.calls[i].AX, 6) << "driver call " << i + 1;
      asked.push_back(driver_.calls[i].BX);
    }
    EXPECT_EQ(asked, c.asked) << "buttons asked about";
  }
}

// The click that a stale count once split in two: the wait takes the whole of it,
// and the next call finds no button down and asks the driver once.
TEST_F(PavokLibrary, KeyTakesAPressOnceThoughAReleaseFromBeforeWasCounted) {
  Init();
  driver_.Answer(3, Status(1, 8, 8));
  driver_.AnswerRelease(0, 1, 80, 80, 1);
  driver_.AnswerRelease(0, 1, 160, 40, 0);
  driver_.Answer(3, Status(0, 160, 40));
  std::int16_t mk, prow, pcol, rrow, rcol;

  PavokKey(mk, prow, pcol, rrow, rcol);
  EXPECT_EQ(mk, 1);
  EXPECT_EQ(rrow, 6);
  EXPECT_EQ(rcol, 21);

  PavokKey(mk, prow, pcol, rrow, rcol);
  EXPECT_EQ(mk, 0);
  EXPECT_EQ(rrow, 6);
  EXPECT_EQ(rcol, 21);
  EXPECT_EQ(Functions(driver_.calls), (std::vector<std::int16_t>{3, 6, 6, 3}));
}

}  // namespace

// ---- PavokInt33 ----

void SomeHandler(PavokRegs*) {}

// Every word, ES and both pointers reach the driver as loaded and come back as it
// answered, with no reset needed first; the common block is left alone, and a
// routine's InRegs words are not disturbed.
TEST_F(PavokLibrary, Int33PassesEveryRegisterBothWays) {
  pavok::InRegs = Regs(4, 0, 32, 16);  // as a routine's call left them
  int buffer = 0;
  Registers reply = Regs(0x1234, -2, 300, -400);
  reply.SI = 7;
  reply.DI = -8;
  reply.ES = 0x55;
  reply.handler = &SomeHandler;
  reply.buffer = nullptr;
  driver_.Answer(0x14, reply);
  PavokRegs r{};
  r.x.ax = 0x14;
  r.x.bx = 0xFFFF;
  r.x.cx = 0x8000;
  r.x.dx = 2;
  r.x.si = 3;
  r.x.di = 4;
  r.x.es = 5;
  r.buffer = &buffer;
  Pavok.PavokComRC = 9;
  EXPECT_EQ(PavokInt33(r), PAVOK_INT33_DONE);
  ASSERT_EQ(driver_.calls.size(), 1u);
  const Registers& in = driver_.calls[0];
  Registers want_in = Regs(0x14, -1, -32768, 2);
  want_in.SI = 3;
  want_in.DI = 4;
  EXPECT_EQ(RegisterDifference(in, want_in), "");
  EXPECT_EQ(in.ES, 5);
  EXPECT_EQ(in.handler, nullptr);
  EXPECT_EQ(in.buffer, &buffer);
  EXPECT_EQ(r.x.ax, 0x1234);
  EXPECT_EQ(r.x.bx, 0xFFFE);
  EXPECT_EQ(r.x.cx, 300);
  EXPECT_EQ(r.x.dx, static_cast<std::uint16_t>(-400));
  EXPECT_EQ(r.x.si, 7);
  EXPECT_EQ(r.x.di, static_cast<std::uint16_t>(-8));
  EXPECT_EQ(r.x.es, 0x55);
  EXPECT_EQ(r.handler, &SomeHandler);
  EXPECT_EQ(r.buffer, nullptr);
  EXPECT_EQ(Pavok.PavokComRC, 9);
  EXPECT_EQ(RegisterDifference(pavok::InRegs, Regs(4, 0, 32, 16)), "");
}
