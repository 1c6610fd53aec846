// SPDX-License-Identifier: MIT
// A host whose input comes from a descriptor: the terminal, or a pipe or file when
// headless. It runs the poll policy, the reads and their waits, the lone-ESC timer,
// the descriptor a program may watch, and the end of input.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>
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

  HostNews Poll(bool may_wait) final;
  HostNews WaitForInput(std::int64_t timeout_ns) final;
  void Flush() final;
  int InputFd() final;
  void Stop() override;

 protected:
  // Brings the terminal up to date; true when bytes went out.
  virtual bool Present() = 0;
  // The signals' work: a resize, a continue after a stop, a hang-up.
  virtual void TakeSignals() {}
  // Bytes read: to the decoder, or held while the screen does not fit.
  virtual void Take(std::string_view bytes);
  // How many bytes may be read when the queues have room for `queue_room`.
  virtual std::size_t ReadLimit(std::size_t queue_room) const { return queue_room; }
  // The sequence under way in whatever takes the bytes, and its end by timeout.
  virtual bool HasPartial() const;
  virtual void Expire();
  // When the last frame that only moved the mouse pointer went out (monotonic); 0
  // for none.
  virtual std::int64_t PointerFrameNs() const { return 0; }
  // At the end of the input, what came before it is taken first (piped input: the
  // keys are the program's script), or the end comes at once (a terminal that hung
  // up: nobody is left to see what the keys would do).
  virtual bool TakesInputBeforeItsEnd() const { return false; }

  // Bytes held back earlier go to the decoder now, in order, before anything more
  // is read, as fast as the queues take them.
  void Release(std::string_view bytes);
  void DropReleased() { released_.clear(); }
  // For the caller of the current poll or wait to act on.
  void Report(HostNews news);
  // This process started the host (a forked child did not: it must not end it).
  bool InOwner() const;

  bool ended_ = false;  // End() or Stop() has run: nothing more is shown

 private:
  PollPolicy::Facts Facts(bool may_wait) const;
  void RememberQueues();
  // Waits up to `wait_ns` (negative: no limit) for input or a signal, and takes in
  // at most `limit` bytes.
  void TakeInput(std::int64_t wait_ns, std::size_t limit);
  bool InputWaiting() const;
  void DrainWake();
  // Sleeps, waking only for a signal, not for input.
  void Hold(std::int64_t ns);
  void ExpireIfDue();
  void InputEnded();
  // After the end of piped input: the end, once the program has taken what came
  // before it, or has stopped taking it.
  void EndWhenTaken();
  void ArmEscapeTimer();
  HostNews TakeNews();

  int in_fd_;
  int wake_fd_;
  pid_t owner_;
  PollPolicy policy_;
  char buffer_[4096];
  std::string released_;  // held bytes on their way to the decoder
  std::size_t released_at_ = 0;
  // The queues' sizes after the last poll.
  std::array<std::size_t, PollPolicy::kQueueCount> last_sizes_{};
  std::int64_t looked_ns_ = 0;  // when input was last looked at
  bool input_over_ = false;     // the input ended; what came before it is still taken
  int untaken_polls_ = 0;       // polls since, in which the program took nothing
  HostNews news_ = HostNews::kNone;
  int watch_fd_ = -1;  // epoll: the input, the wake pipe and the escape timer
  int timer_fd_ = -1;  // readable when a lone ESC is due
  bool timer_armed_ = false;
};

}  // namespace pavok
