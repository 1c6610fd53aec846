// SPDX-License-Identifier: MIT
// A host whose input comes from a descriptor: the terminal, or a pipe or file when
// headless. It runs the poll policy, the reads and their waits, the lone-ESC timer,
// the descriptor a program may watch, and the end of input.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/runtime/host.h"
#include "platform/runtime/poll_policy.h"

namespace pavok {

class StreamHost : public Host {
 public:
  // `in_fd` -1: no input at all. `wake_fd` -1: no signals to wake for.
  StreamHost(int in_fd, int wake_fd);
  ~StreamHost() override;
  StreamHost(const StreamHost&) = delete;
  StreamHost& operator=(const StreamHost&) = delete;

  void Poll(bool may_wait) final;
  void WaitForInput(std::int64_t timeout_ns) final;
  int InputFd() final;

 protected:
  // Brings the terminal up to date; true when bytes went out.
  virtual bool Present() = 0;
  // The signals' work: a resize, a continue after a stop.
  virtual void TakeSignals() {}
  // Bytes read: to the decoder, or held while the screen does not fit.
  virtual void Take(std::string_view bytes);
  // The sequence under way in whatever takes the bytes, and its end by timeout.
  virtual bool HasPartial() const;
  virtual void Expire();
  // The terminal is gone and the program asked to be told: stop the output.
  virtual void HungUp() {}
  // When the last frame that only moved the mouse pointer went out (monotonic); 0
  // for none.
  virtual std::int64_t PointerFrameNs() const { return 0; }
  // At the end of the input, what came before it is taken first (piped input: the
  // keys are the program's script), or the end comes at once (a terminal that hung
  // up: nobody is left to see what the keys would do).
  virtual bool TakesInputBeforeItsEnd() const { return false; }

  bool ended_ = false;  // End() has run: nothing more is shown or read

 private:
  PollPolicy::Facts Facts(bool busy) const;
  bool QueuesChanged() const;
  void RememberQueues();
  // Waits up to `wait_ns` (negative: no limit) for input or a signal, and takes in
  // at most `limit` bytes.
  void TakeInput(std::int64_t wait_ns, std::size_t limit);
  bool InputWaiting() const;
  // Sleeps, waking only for a signal, not for input.
  void Hold(std::int64_t ns);
  void ExpireIfDue();
  void InputEnded();
  // After the end of piped input: the end, once the program has taken what came
  // before it, or has stopped taking it.
  void EndWhenTaken();
  void ArmEscapeTimer();

  int in_fd_;
  int wake_fd_;
  PollPolicy policy_;
  char buffer_[4096];
  std::size_t last_keys_ = 0;
  std::size_t last_events_ = 0;
  std::size_t last_reports_ = 0;
  std::int64_t looked_ns_ = 0;  // when input was last looked at
  bool input_over_ = false;     // the input ended; what came before it is still taken
  int untaken_polls_ = 0;       // polls since, in which the program took nothing
  int watch_fd_ = -1;  // epoll: the input, the wake pipe and the escape timer
  int timer_fd_ = -1;  // readable when a lone ESC is due
  bool timer_armed_ = false;
};

}  // namespace pavok
