// SPDX-License-Identifier: MIT
// What lies under the console and the driver: a terminal, the headless backend that
// keeps the screen in memory, or a test's script.
#pragma once

#include <cstdint>
#include <memory>

namespace pavok {

// What a host found that the program's side must act on. The host returns it and
// the caller acts once the host's own calls have returned: a host never ends the
// program from inside itself.
enum class HostNews {
  kNone,
  kInputEnded,   // the input ended, or the terminal hung up
  kEscAtNotice,  // Esc while the size notice showed
};

class Host {
 public:
  virtual ~Host() = default;
  // A poll point of a program's loop: show the current frame, take in the input
  // there is. When `may_wait` and nothing is left to do, it may wait for input,
  // never past the next change of the clock's shown second.
  virtual HostNews Poll(bool may_wait) = 0;
  // Shows the frame and takes in input until a key or an event can be taken, or
  // `timeout_ns` passes (0: only what is there now; negative: no limit).
  virtual HostNews WaitForInput(std::int64_t timeout_ns) = 0;
  // Brings the terminal up to date now, taking in no input.
  virtual void Flush() {}
  // A descriptor that is readable when input may be waiting; -1 for none.
  virtual int InputFd() { return -1; }
  // Input and output are both the terminal (the fatal stop then waits for a key).
  virtual bool Interactive() const = 0;
  // Around a child process: the terminal in its normal mode, then back again.
  virtual void Suspend() {}
  virtual void Resume() {}
  // Drops the keys typed so far.
  virtual void DiscardInput();
  // A short pause (the fatal stop's, before it discards waiting keys).
  virtual void Pause(int milliseconds);
  // The input is over and the program was told: nothing more is read, and a
  // terminal that hung up is not written to again.
  virtual void Stop() {}
  // The program ends: restore the terminal, or print the screen. Runs once; later
  // calls do nothing and succeed. False when the final output could not be written.
  virtual bool End() = 0;
};

// Installs a host (nullptr: none). Owned by the platform from then on.
void SetHost(std::unique_ptr<Host> next);
Host* CurrentHost();
// The poll point: a no-op without a host. A caller that already has what it came
// for (a key waiting in the queue) says so, and the poll does not wait.
void PollPoint(bool may_wait = true);
// The program's wait for input (events): as Host::WaitForInput, then what it found
// is acted on. False without a host.
bool WaitPoint(std::int64_t timeout_ns);

// A key or an event can be taken now (or the hang-up is there to report).
bool InputReady();

// The terminal's size changed: a program that takes events hears of it.
void ReportResize(int rows, int cols, bool fits);

// Acts on what a host found: the end of input ends the program, unless it asked to
// be told (PavokOnHangup); an Esc at the size notice ends it when it asked for
// that (PavokOnNoticeEsc).
void ActOn(HostNews news);

}  // namespace pavok
