// SPDX-License-Identifier: MIT
// What lies under the console and the driver: a terminal, the headless backend that
// keeps the screen in memory, or a test's script.
#pragma once

#include <cstdint>
#include <memory>

namespace pavok {

class Host {
 public:
  virtual ~Host() = default;
  // A poll point of a program's loop: show the current frame, take in the input
  // there is. When `may_wait` and nothing changed, it may wait for input, never
  // past the next change of the clock's shown second.
  virtual void Poll(bool may_wait) = 0;
  // Shows the frame and takes in input until a key or an event can be taken, or
  // `timeout_ns` passes (0: only what is there now; negative: no limit).
  virtual void WaitForInput(std::int64_t timeout_ns) = 0;
  // A descriptor that is readable when input may be waiting; -1 for none.
  virtual int InputFd() { return -1; }
  // Input is held back from the program for now (the screen does not fit).
  virtual bool InputHeld() const { return false; }
  // Input and output are both the terminal (the fatal stop then waits for a key).
  virtual bool Interactive() const = 0;
  // Around a child process: the terminal in its normal mode, then back again.
  virtual void Suspend() {}
  virtual void Resume() {}
  // Drops the keys typed so far.
  virtual void DiscardInput();
  // A short pause (the fatal stop's, before it discards waiting keys).
  virtual void Pause(int milliseconds);
  // The program ends: restore the terminal, or print the screen. Runs once; later
  // calls do nothing and succeed. False when the final output could not be written.
  virtual bool End() = 0;
};

// Installs a host (nullptr: none). Owned by the platform from then on.
void SetHost(std::unique_ptr<Host> host);
Host* CurrentHost();
// The poll point: a no-op without a host. A caller that already has what it came
// for (a key waiting in the queue) says so, and the poll does not wait.
void PollPoint(bool may_wait = true);

// A key or an event can be taken now (or the hang-up is there to report).
bool InputReady();

// The terminal's size changed: a program that takes events hears of it.
void ReportResize(int rows, int cols, bool fits);

// The input ended or the terminal hung up: nobody is left to answer. The program
// ends there, unless it asked to be told (PavokOnHangup); then the hang-up is
// recorded for it and the terminal mouse driver answers no more. True the first
// time it is told.
bool EndOfInput();

}  // namespace pavok
