// SPDX-License-Identifier: MIT
// The terminal's modes for the program's run, and the signals that must give them back.
#pragma once

#include <memory>

namespace pavok {

// Raw input (no echo, no line editing, no signal keys), hidden cursor, no autowrap,
// and any-motion mouse reporting in SGR encoding. The destructor gives the terminal
// back; so does SIGTERM, SIGHUP, SIGINT or SIGQUIT, before the signal ends the
// process as it would have.
class TtyModes {
 public:
  // nullptr when the terminal's modes cannot be read or set.
  static std::unique_ptr<TtyModes> Enter(int in_fd, int out_fd);
  ~TtyModes();
  TtyModes(const TtyModes&) = delete;
  TtyModes& operator=(const TtyModes&) = delete;

  // The terminal in its normal mode with the cursor shown (while a child runs), and
  // back into the program's modes.
  void Suspend();
  void Resume();

  struct Key {  // only Enter makes one
   private:
    Key() = default;
    friend class TtyModes;
  };
  explicit TtyModes(Key) {}
};

// A hang-up (SIGHUP) no longer ends the process: the program hears of it through
// the end of its input.
void SetHangupReported(bool reported);

// Set by signal handlers, taken at poll points.
bool TakeResized();
bool TakeContinued();
// Readable after any of those signals, so a waiting poll wakes up.
int SignalWakeFd();
// Drains the wake descriptor.
void DrainSignalWake();

}  // namespace pavok
