// What lies under the console and the driver: a terminal, the headless backend that
// keeps the screen in memory, or a test's script.
#pragma once

#include <memory>

namespace pavok {

class Host {
 public:
  virtual ~Host() = default;
  // A poll point: show the current frame, take in the input there is. When
  // `may_wait` and nothing changed, it may wait a little for input.
  virtual void Poll(bool may_wait) = 0;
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
  // calls do nothing.
  virtual void End() = 0;
};

// Installs a host (nullptr: none). Owned by the platform from then on.
void SetHost(std::unique_ptr<Host> host);
Host* CurrentHost();
// The poll point: a no-op without a host. A caller that already has what it came
// for (a key waiting in the queue) says so, and the poll does not wait.
void PollPoint(bool may_wait = true);

}  // namespace pavok
