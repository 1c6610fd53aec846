// SPDX-License-Identifier: MIT
// How long what an action brings takes to reach the screen, from the stamps in the
// log: from the moment the harness sent the action (a pointer move, a click, a key)
// to the first read of input after it, and to the first write after which the screen
// shows what the action should bring; for a menu or a page also to the write that
// paints its clock. Where the action fell after the clock's tick is kept too, since a
// wait for the tick delays only some actions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compat/replayed_screen.h"
#include "compat/screen_checks.h"
#include "compat/strace_log.h"

namespace pavok::compat {

// The ticks of the clock on the screen: writes that change the time it shows.
class ClockTicks {
 public:
  void AfterWrite(const ReplayedScreen& s, Micros time);
  std::optional<Micros> Last() const { return last_; }

 private:
  std::string shown_;
  std::optional<Micros> last_;
};

struct ActionTiming {
  Micros sent = 0;
  std::optional<Micros> tick;   // the clock's last tick before the action
  std::optional<Micros> read;   // the first read of input from the action on
  std::optional<Micros> shown;  // the first write from then on after which the check held
  std::optional<Micros> clock;  // the first write from `shown` on with the clock painted too
};

using ScreenCheck = std::function<Verdict(const ReplayedScreen&)>;

class ActionTimer {
 public:
  // `with_clock` times the clock's painting too, for a menu or a page.
  ActionTimer(Micros sent, ScreenCheck check, bool with_clock);

  // Looks at the screen after each write, in order, and at every read so far.
  void AfterWrite(const ReplayedScreen& s, Micros time);
  void TakeReads(const std::vector<StraceLog::Read>& reads);

  // Shown, and its clock too where it is timed.
  bool Done() const { return timing_.shown && (!with_clock_ || timing_.clock); }
  // The check held on the screen as it was when the action was sent: then no
  // write after it tells when the action's result came.
  bool HeldBefore() const { return held_before_; }
  const ActionTiming& Timing() const { return timing_; }
  // What the check saw after the last write.
  const Verdict& Seen() const { return seen_; }

 private:
  ScreenCheck check_;
  bool with_clock_;
  ActionTiming timing_;
  ClockTicks ticks_;
  bool held_before_ = false;
  Verdict seen_{false, "nothing written"};
};

// One judged measure: "shown" or "clock", its result (ok, limit or FAIL) and the
// delays measured. A result shown later than `late` fails; one that pavokdem read
// late but then showed within `late` of the read is a limit of the terminal, which
// passed the input on late. A clock painted later than `late` after its frame fails,
// and so does one still not painted at `now`, when the harness stopped waiting.
struct Finding {
  std::string measure;
  std::string result;
  std::string text;
};
std::vector<Finding> Judge(const ActionTiming& t, Micros late, bool with_clock, Micros now);

}  // namespace pavok::compat
