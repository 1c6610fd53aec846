// SPDX-License-Identifier: MIT
#include "platform/runtime/stream_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/runtime/clock.h"
#include "platform/runtime/input_queues.h"
#include "platform/runtime/platform_state.h"

namespace pavok {
namespace {

timespec Timespec(std::int64_t ns) {
  return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

}  // namespace

StreamHost::StreamHost(int in_fd, int wake_fd) : in_fd_(in_fd), wake_fd_(wake_fd), owner_(getpid()) {
  // A closed standard input is no input that may come later: it has ended.
  if (in_fd_ >= 0 && fcntl(in_fd_, F_GETFD) < 0) {
    in_fd_ = -1;
    news_ = HostNews::kInputEnded;
  }
}

StreamHost::~StreamHost() {
  if (watch_fd_ >= 0) close(watch_fd_);
  if (timer_fd_ >= 0) close(timer_fd_);
}

void StreamHost::Take(std::string_view bytes) { Decoder().Feed(bytes); }
bool StreamHost::HasPartial() const { return Decoder().HasPartial(); }
void StreamHost::Expire() { Decoder().Expire(); }

bool StreamHost::InOwner() const { return getpid() == owner_; }

void StreamHost::Release(std::string_view bytes) { released_.append(bytes); }

void StreamHost::Report(HostNews news) {
  if (news_ == HostNews::kNone) news_ = news;
}

HostNews StreamHost::TakeNews() {
  const HostNews news = news_;
  news_ = HostNews::kNone;
  return news;
}

PollPolicy::Facts StreamHost::Facts(bool may_wait) const {
  PollPolicy::Facts facts;
  facts.input_waiting = !may_wait || released_at_ < released_.size();
  facts.partial_sequence = HasPartial();
  facts.queues = QueuesSince(last_sizes_);
  const std::int64_t now = RealtimeNs();
  facts.shown_second = ShownSecond(now);
  facts.clock_reads = ClockReads();
  facts.ns_to_next_tick = NsToNextTick(now);
  facts.pointer_frame_ns = PointerFrameNs();
  facts.looked_ns = looked_ns_;
  return facts;
}

void StreamHost::RememberQueues() { last_sizes_ = QueuedInput(); }

HostNews StreamHost::Poll(bool may_wait) {
  if (ended_) return TakeNews();
  TakeSignals();
  const PollPolicy::Plan plan = policy_.Begin(Facts(may_wait), MonotonicNs());
  // Under a flood of motion: what came while the pointer's frame was slept out is
  // taken in, and the frame waits for the program to take it (the next poll draws
  // it, with the pointer where the latest report put it).
  bool held_input = false;
  if (plan.hold_ns > 0) {
    Hold(plan.hold_ns);
    if (plan.read) TakeInput(0, plan.read_limit);
    held_input = policy_.HoldEnded();
  }
  if (!held_input) {
    const bool sent = Present();
    if (sent) policy_.FrameSent();
    if (plan.read && (!sent || plan.read_after_frame)) TakeInput(sent ? 0 : plan.wait_ns, plan.read_limit);
  }
  if (input_over_) EndWhenTaken();
  RememberQueues();
  ExpireIfDue();
  return TakeNews();
}

HostNews StreamHost::WaitForInput(std::int64_t timeout_ns) {
  const std::int64_t deadline = timeout_ns < 0 ? PollPolicy::kForever : MonotonicNs() + timeout_ns;
  for (bool first = true;; first = false) {
    if (ended_ || news_ != HostNews::kNone) return TakeNews();
    TakeSignals();
    if (Present()) policy_.FrameSent();
    if (InputReady()) return TakeNews();
    const std::int64_t now = MonotonicNs();
    const bool released = released_at_ < released_.size();
    if (!first && !released && deadline != PollPolicy::kForever && now >= deadline) return TakeNews();
    const PollPolicy::Plan plan = policy_.BeginWait(Facts(true), deadline, now);
    RememberQueues();
    // Held up by a full queue: the signals are still looked at.
    TakeInput(plan.read ? plan.wait_ns : 0, plan.read ? plan.read_limit : 0);
    ExpireIfDue();
    if (input_over_) EndWhenTaken();
    // Only what is there now: held bytes released earlier are there too, so they are
    // taken until one makes a key or an event (a watched descriptor does not show them).
    if (timeout_ns == 0 && (!released || !plan.read)) {
      TakeSignals();
      return TakeNews();
    }
  }
}

void StreamHost::Flush() {
  if (ended_) return;
  TakeSignals();
  if (Present()) policy_.FrameSent();
}

void StreamHost::TakeInput(std::int64_t wait_ns, std::size_t limit) {
  if (released_at_ < released_.size()) {
    // What was held back goes first; it is there, so nothing is waited for.
    looked_ns_ = MonotonicNs();
    const std::size_t n = std::min(limit, released_.size() - released_at_);
    if (n == 0) return;
    policy_.InputArrived(looked_ns_);
    Decoder().Feed(std::string_view(released_).substr(released_at_, n));
    released_at_ += n;
    if (released_at_ == released_.size()) {
      released_.clear();
      released_at_ = 0;
    }
    ArmEscapeTimer();
    return;
  }
  limit = ReadLimit(limit);
  pollfd fds[2];
  nfds_t n = 0;
  const bool reading = in_fd_ >= 0 && limit > 0;
  if (reading) fds[n++] = {in_fd_, POLLIN, 0};
  const int wake_at = static_cast<int>(n);
  if (wake_fd_ >= 0) fds[n++] = {wake_fd_, POLLIN, 0};
  const timespec timeout = Timespec(std::max<std::int64_t>(wait_ns, 0));
  const int ready = ppoll(n > 0 ? fds : nullptr, n, wait_ns < 0 ? nullptr : &timeout, nullptr);
  looked_ns_ = MonotonicNs();
  if (timer_armed_) {
    // Its expiry is seen here, whatever woke the watcher: drained, so the watched
    // descriptor is not readable for it again.
    std::uint64_t expirations = 0;
    if (read(timer_fd_, &expirations, sizeof expirations) > 0) timer_armed_ = false;
  }
  if (ready <= 0) return;
  if (wake_fd_ >= 0 && fds[wake_at].revents) {
    DrainWake();
    TakeSignals();
  }
  if (!reading || !fds[0].revents) return;
  if (fds[0].revents & POLLNVAL) {
    InputEnded();  // closed under the program: nothing can come from it any more
    return;
  }
  const ssize_t got = read(in_fd_, buffer_, std::min(sizeof buffer_, limit));
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) {
    if (!TakesInputBeforeItsEnd()) {
      InputEnded();
      return;
    }
    in_fd_ = -1;
    input_over_ = true;
    EndWhenTaken();
    return;
  }
  policy_.InputArrived(MonotonicNs());
  Take(std::string_view(buffer_, static_cast<std::size_t>(got)));
  ArmEscapeTimer();
}

// Handlers write a byte per signal; the flags they set are read after the drain,
// so none is missed.
void StreamHost::DrainWake() {
  char bytes[64];
  while (wake_fd_ >= 0 && read(wake_fd_, bytes, sizeof bytes) > 0) {
  }
}

void StreamHost::Hold(std::int64_t ns) {
  pollfd fd{wake_fd_, POLLIN, 0};
  const timespec timeout = Timespec(ns);
  if (ppoll(wake_fd_ >= 0 ? &fd : nullptr, wake_fd_ >= 0 ? 1 : 0, &timeout, nullptr) > 0) {
    DrainWake();
    TakeSignals();
  }
}

bool StreamHost::InputWaiting() const {
  if (released_at_ < released_.size()) return true;
  if (in_fd_ < 0) return false;
  pollfd fd{in_fd_, POLLIN, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN);
}

void StreamHost::ExpireIfDue() {
  // Whether bytes wait unread is asked only once the timeout has passed.
  if (HasPartial() && policy_.EscapeDue(true, false, MonotonicNs()) && !InputWaiting()) Expire();
}

void StreamHost::EndWhenTaken() {
  if (HasPartial() && released_at_ == released_.size()) Expire();  // nothing more can follow it
  untaken_polls_ = QueuedInput() != last_sizes_ ? 0 : untaken_polls_ + 1;
  if (released_at_ < released_.size()) return;
  if (!InputReady() || untaken_polls_ > PollPolicy::kPollsBeforeStalled) {
    input_over_ = false;
    InputEnded();
  }
}

void StreamHost::InputEnded() {
  in_fd_ = -1;
  input_over_ = false;
  Report(HostNews::kInputEnded);
}

void StreamHost::Stop() { in_fd_ = -1; }

// A lone ESC waits for the timeout; a program watching InputFd() must hear of it.
void StreamHost::ArmEscapeTimer() {
  if (timer_fd_ < 0) return;
  itimerspec when{};
  timer_armed_ = HasPartial();
  if (timer_armed_) when.it_value = Timespec(policy_.EscapeDeadline());
  timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &when, nullptr);
}

int StreamHost::InputFd() {
  if (watch_fd_ >= 0 || in_fd_ < 0) return watch_fd_ >= 0 ? watch_fd_ : -1;
  watch_fd_ = epoll_create1(EPOLL_CLOEXEC);
  if (watch_fd_ < 0) return -1;
  epoll_event ev{};
  ev.events = EPOLLIN;
  if (epoll_ctl(watch_fd_, EPOLL_CTL_ADD, in_fd_, &ev) != 0) {
    // A regular file is always readable and cannot be watched: it is its own answer.
    close(watch_fd_);
    watch_fd_ = -1;
    return errno == EPERM ? in_fd_ : -1;
  }
  if (wake_fd_ >= 0) epoll_ctl(watch_fd_, EPOLL_CTL_ADD, wake_fd_, &ev);
  timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  if (timer_fd_ >= 0) {
    epoll_ctl(watch_fd_, EPOLL_CTL_ADD, timer_fd_, &ev);
    ArmEscapeTimer();
  }
  return watch_fd_;
}

}  // namespace pavok
