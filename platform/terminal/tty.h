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

// Counts of the times the program's modes were put in force (each leaves pixel
// reports off) and of the terminal's size changes.
int TtyEntries();
int TtyResizes();
// Asks the terminal for its cell's size in pixels and whether it knows pixel
// reports (mode 1016), once per entry. Asked at the first mouse report, not at the
// entry: a terminal that reports the mouse is being read through Pavok then, so
// the answers do not land in a program's own read of its input.
void AskPixelQuestions();
// Asks for pixel reports (mode 1016) and asks again whether they are set; once per
// entry. False when they were asked for already or the modes are not in force.
bool AskPixelReports();
// Asks for the cell's size in pixels again (a change of font changes it).
void AskCellSize();
// The cell's size from the terminal's window size in pixels (TIOCGWINSZ), rounded
// down; false, and 0, where the terminal does not fill it in.
bool CellPixelsOfWindow(int& width, int& height);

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
