// SPDX-License-Identifier: MIT
#include "platform/runtime/stream_host.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/runtime/clock.h"
#include "platform/runtime/platform_state.h"

namespace pavok {
namespace {

std::size_t QueuedReports() { return TerminalMouse() ? TerminalMouse()->QueuedReports() : 0; }

timespec Timespec(std::int64_t ns) { return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)}; }

}  // namespace

StreamHost::StreamHost(int in_fd, int wake_fd) : in_fd_(in_fd), wake_fd_(wake_fd) {}

StreamHost::~StreamHost() {
  if (watch_fd_ >= 0) close(watch_fd_);
  if (timer_fd_ >= 0) close(timer_fd_);
}

void StreamHost::Take(std::string_view bytes) { Decoder().Feed(bytes); }
bool StreamHost::HasPartial() const { return Decoder().HasPartial(); }
void StreamHost::Expire() { Decoder().Expire(); }

PollPolicy::Facts StreamHost::Facts(bool busy) const {
  const PlatformState& platform = Platform();
  PollPolicy::Facts facts;
  facts.busy = busy;
  facts.partial_sequence = HasPartial();
  facts.keys_queued = platform.keys.Size();
  facts.key_room = platform.keys.Room();
  if (platform.events_wanted) {
    facts.events_queued = platform.events.Size();
    facts.event_room = platform.events.Room();
  }
  const std::int64_t now = RealtimeNs();
  facts.shown_second = ShownSecond(now);
  facts.clock_read_second = ClockReadSecond();
  facts.ns_to_next_tick = NsToNextTick(now);
  facts.pointer_frame_ns = PointerFrameNs();
  facts.looked_ns = looked_ns_;
  return facts;
}

// The program took keys, events or mouse reports since the last poll.
bool StreamHost::QueuesChanged() const {
  return Keyboard().Size() != last_keys_ || Platform().events.Size() != last_events_ ||
         QueuedReports() != last_reports_;
}

void StreamHost::RememberQueues() {
  last_keys_ = Keyboard().Size();
  last_events_ = Platform().events.Size();
  last_reports_ = QueuedReports();
}

void StreamHost::Poll(bool may_wait) {
  if (ended_) return;
  TakeSignals();
  // Queued input that nobody takes is no reason to spin.
  const PollPolicy::Plan plan = policy_.Begin(Facts(QueuesChanged() || !may_wait), MonotonicNs());
  if (plan.hold_ns > 0) Hold(plan.hold_ns);
  const bool sent = plan.present && Present();
  if (plan.read && (!sent || plan.read_after_frame)) TakeInput(sent ? 0 : plan.wait_ns, plan.read_limit);
  if (input_over_) EndWhenTaken();
  RememberQueues();
  ExpireIfDue();
}

void StreamHost::WaitForInput(std::int64_t timeout_ns) {
  const std::int64_t deadline = timeout_ns < 0 ? PollPolicy::kForever : MonotonicNs() + timeout_ns;
  for (bool first = true;; first = false) {
    if (ended_) return;
    TakeSignals();
    Present();
    if (InputReady()) return;
    const std::int64_t now = MonotonicNs();
    if (!first && deadline != PollPolicy::kForever && now >= deadline) return;
    const PollPolicy::Plan plan = policy_.BeginWait(Facts(QueuesChanged()), deadline, now);
    RememberQueues();
    if (plan.read) TakeInput(plan.wait_ns, plan.read_limit);
    ExpireIfDue();
    if (input_over_) EndWhenTaken();
    if (timeout_ns == 0) {
      TakeSignals();
      return;
    }
  }
}

void StreamHost::TakeInput(std::int64_t wait_ns, std::size_t limit) {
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
  if (wake_fd_ >= 0 && fds[wake_at].revents) TakeSignals();
  if (!reading || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return;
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

void StreamHost::Hold(std::int64_t ns) {
  pollfd fd{wake_fd_, POLLIN, 0};
  const timespec timeout = Timespec(ns);
  if (ppoll(wake_fd_ >= 0 ? &fd : nullptr, wake_fd_ >= 0 ? 1 : 0, &timeout, nullptr) > 0) TakeSignals();
}

bool StreamHost::InputWaiting() const {
  if (in_fd_ < 0) return false;
  pollfd fd{in_fd_, POLLIN, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN);
}

void StreamHost::ExpireIfDue() {
  // Whether bytes wait unread is asked only once the timeout has passed.
  if (HasPartial() && policy_.EscapeDue(true, false, MonotonicNs()) && !InputWaiting()) Expire();
}

void StreamHost::EndWhenTaken() {
  if (HasPartial()) Expire();  // nothing more can follow it
  untaken_polls_ = QueuesChanged() ? 0 : untaken_polls_ + 1;
  if (!InputReady() || untaken_polls_ > PollPolicy::kPollsBeforeDroppingKeys) {
    input_over_ = false;
    InputEnded();
  }
}

// End of input or a hang-up: once the program is told, nothing more is read.
void StreamHost::InputEnded() {
  if (!EndOfInput()) return;
  in_fd_ = -1;
  HungUp();
}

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
