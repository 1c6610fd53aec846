// SPDX-License-Identifier: MIT
// The record of the terminal's modes that the tty code and its signal handlers
// share. Plain data only, set before any handler can run, so a handler may read it.
#pragma once

#include <signal.h>
#include <termios.h>

#include "platform/console/video_memory.h"

namespace pavok::tty {

struct State {
  int in_fd = -1;
  int out_fd = -1;
  termios saved{};  // the modes the terminal had before the program took it
  termios raw{};
  volatile sig_atomic_t owner = 0;   // the process that took the terminal; 0 once given back for good
  volatile sig_atomic_t active = 0;  // the program's modes are in force
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;              // the terminal was given back and taken again
  volatile sig_atomic_t hangup_reported = 0;        // a hang-up is the program's to hear of
  volatile sig_atomic_t hung_up = 0;                // such a hang-up came, not yet taken
  volatile sig_atomic_t hangup_heard = 0;           // such a hang-up came in these modes
  volatile sig_atomic_t screen_rows = kScreenRows;  // the frame's rows: the text mode's
  volatile sig_atomic_t entries = 0;                // each time the program's modes were put in force
  volatile sig_atomic_t pixel_questions_asked = 0;  // the cell size and 1016 asked since then
  volatile sig_atomic_t pixels_asked = 0;           // pixel reports asked for since then
  volatile sig_atomic_t resizes = 0;                // each SIGWINCH
  int wake[2] = {-1, -1};                           // written by handlers, so a waiting poll wakes
  bool xterm = false;                               // xterm itself: its Alt key is set to send ESC
};
extern State state;

// Async-signal-safe: getpid(2), write(2), ioctl(2) and tcsetattr(3) only.

// The calling process is the one that took the terminal. A child made by fork()
// shares the terminal and this record, but the terminal is not its to change.
bool InOwner();
// Gives the terminal back, in the owner only. `tail` also puts the cursor below the
// frame's rows (25 in 80x25), for a shell prompt that follows an end by signal.
void RestoreNow(bool tail);
void ApplyNow();
// Wakes the owner's waiting poll.
void Wake();

// Where the cursor waits while a handler of the program's own runs with the terminal
// given back: below the frame's rows where the terminal has a row for it (true), else
// at the start of the frame's last row.
bool ParkCursor();
// The line break after ParkCursor's last row, once the process is known to end.
void LeaveLastRow();

// The handlers, installed while the program's modes are in force.
void InstallHandlers();
void RestoreHandlers();
// Ctrl-C and Ctrl-\ handled by this program (true) or ignored while a child runs.
void SetInterruptHandling(bool ours);

// Holds off the handled signals while normal code changes the modes, so that no
// signal finds them half changed.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace pavok::tty
