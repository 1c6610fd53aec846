// SPDX-License-Identifier: MIT
#include "compat/action_timing.h"

#include <utility>

namespace pavok::compat {
namespace {

// Turns a replay of the screen, one write at a time, into stamps around the moment an action was
// sent, then judges the delays between them. ActionTimer::AfterWrite needs the writes in log
// order: those stamped before the action settle the last tick and whether the check held already,
// later ones the first match. TakeReads fills in the read stamp from the list of reads, and Judge
// uses it to tell a late terminal from a late program.
std::string Ms(Micros us) { return std::to_string((us + 500) / 1000) + " ms"; }

// Where the input went: when pavokdem read it, and where the action fell after the tick.
std::string Path(const ActionTiming& t) {
  std::string out = t.read ? "read after " + Ms(*t.read - t.sent) : std::string("no input read after it");
  if (t.read && t.shown) out += ", drawn " + Ms(*t.shown - *t.read) + " after the read";
  if (t.tick) out += "; sent " + Ms(t.sent - *t.tick) + " after the clock's tick";
  return out;
}

}  // namespace

void ClockTicks::AfterWrite(const ReplayedScreen& s, Micros time) {
  std::string now = ShownClockTime(s);
  // A screen without a time leaves shown_ as it was, so the same second painted again over
  // placeholders is no new tick.
  if (now.empty() || now == shown_) return;
  shown_ = std::move(now);
  last_ = time;
}

ActionTimer::ActionTimer(Micros sent, ScreenCheck check, bool with_clock)
    : check_(std::move(check)), with_clock_(with_clock) {
  timing_.sent = sent;
}

void ActionTimer::AfterWrite(const ReplayedScreen& s, Micros time) {
  seen_ = check_(s);
  if (time < timing_.sent) {
    ticks_.AfterWrite(s, time);
    timing_.tick = ticks_.Last();
    // Overwritten by each earlier write, so what stays is the state just before the action.
    held_before_ = seen_.ok;
    return;
  }
  if (!timing_.shown && seen_.ok) timing_.shown = time;
  // Runs after `shown` is set, so a frame that brings its clock along gets the same stamp for both
  // and a clock delay of 0.
  if (timing_.shown && !timing_.clock && with_clock_ && seen_.ok && ClockShown(s).ok) timing_.clock = time;
}

void ActionTimer::TakeReads(const std::vector<StraceLog::Read>& reads) {
  timing_.read.reset();
  for (const StraceLog::Read& r : reads)
    if (!r.bytes.empty() && r.time >= timing_.sent) {
      timing_.read = r.time;
      return;
    }
}

std::vector<Finding> Judge(const ActionTiming& t, Micros late, bool with_clock, Micros now) {
  std::vector<Finding> out;
  if (!t.shown) return out;
  Micros delay = *t.shown - t.sent;
  if (delay <= late) {
    out.push_back({"shown", "ok", Ms(delay) + " (" + Path(t) + ")"});
  } else if (t.read && *t.shown - *t.read <= late) {
    out.push_back({"shown", "limit",
                   "shown " + Ms(delay) + " after the action, but the terminal passed it on only after " +
                       Ms(*t.read - t.sent) + " (" + Path(t) + ")"});
  } else {
    out.push_back({"shown", "FAIL", "shown " + Ms(delay) + " after the action (" + Path(t) + ")"});
  }
  if (!with_clock) return out;
  if (!t.clock) {
    out.push_back({"clock", "FAIL", "the placeholders still shown " + Ms(now - *t.shown) + " after the frame"});
  } else if (*t.clock - *t.shown <= late) {
    out.push_back({"clock", "ok", Ms(*t.clock - *t.shown) + " after its frame"});
  } else {
    out.push_back(
        {"clock", "FAIL", "painted " + Ms(*t.clock - *t.shown) + " after its frame, the placeholders shown till then"});
  }
  return out;
}

}  // namespace pavok::compat
