// SPDX-License-Identifier: MIT
// The terminal's modes for the program's run, and the signals that must give them back.
#pragma once

#include <memory>

namespace pavok {

// Raw input (no echo, no line editing, no signal keys), hidden cursor, no autowrap,
// and any-motion mouse reporting in SGR encoding (urxvt's decimal encoding where a
// terminal knows no SGR). The destructor gives the terminal
// back; so does every signal whose default action ends the process, before it ends
// the process as it would have. Only the process that entered the modes changes
// them: in a child made by fork() the destructor, Suspend, Resume and the handlers
// leave the terminal alone, and a signal has its default effect there.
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

// The frame's rows (the text mode's): where an end by signal leaves the cursor.
void SetScreenRows(int rows);

// Whether the program asked to hear of a hang-up (PavokOnHangup), the one home of
// that choice: then SIGHUP no longer ends the process, the terminal is given back
// and the program hears of it through TakeHangup; and the end of input is reported
// instead of ending the program.
void SetHangupReported(bool reported);
bool HangupReported();

// True in the process that entered the modes, while they last; false in a child
// made by fork(), which must not write to the terminal or end its modes.
bool OwnsTerminal();

// Set by signal handlers, taken at poll points.
bool TakeResized();
bool TakeContinued();
bool TakeHangup();  // a SIGHUP that SetHangupReported(true) kept from ending the process
// Readable after any of those signals, so a waiting poll wakes up.
int SignalWakeFd();
// Drains the wake descriptor.
void DrainSignalWake();

}  // namespace pavok
