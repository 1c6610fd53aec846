#include "platform/runtime/hosts.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/runtime/clock.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/platform_state.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/sequences.h"
#include "platform/runtime/system.h"
#include "platform/mouse/terminal_mouse.h"
#include "platform/terminal/tty.h"
#include "platform/terminal/write_all.h"

namespace pavok {
namespace {

// How long a poll that finds nothing to do waits for input. Input ends the wait at
// once, and so does the next change of the clock's second. A program that just went
// idle waits briefly; one that has been idle for a while waits longer, so that an
// idle menu wakes only a few times a second.
constexpr int kIdleWaitMs = 20;
constexpr int kLongIdleWaitMs = 100;
constexpr int kPollsBeforeLongWait = 5;
// Polls in a row in which nobody took a key before a full keyboard queue stops
// holding up the terminal's input.
constexpr int kPollsBeforeDroppingKeys = 3;
constexpr std::size_t kReadChunk = 64;
// A lone ESC is the Esc key when nothing follows it within this time.
constexpr int kEscapeTimeoutMs = 25;

class TerminalHost final : public Host {
 public:
  explicit TerminalHost(std::unique_ptr<TtyModes> modes) : modes_(std::move(modes)) { MeasureSize(); }
  ~TerminalHost() override { End(); }

  void Poll(bool may_wait) override {
    if (ended_) return;
    TakeSignals();
    // Busy: a frame went out, or the program took keys or mouse reports since the
    // last poll. Queued input that nobody takes is no reason to spin.
    bool busy = Present() || QueueSizesChanged() || !may_wait;
    idle_polls_ = busy ? 0 : idle_polls_ + 1;
    if (ReadInput(busy ? 0 : WaitBudget())) idle_polls_ = 0;
    RememberQueueSizes();
    // A lone ESC is the Esc key only if nothing followed it: bytes still waiting in
    // the terminal (the program was busy) may be the rest of its sequence.
    if (Decoder().HasPartial() && MonotonicMs() - last_input_ms_ >= kEscapeTimeoutMs && !InputWaiting())
      Decoder().Expire();
  }

  bool Interactive() const override { return true; }

  // Keys typed before now are gone, also those the terminal still holds.
  void DiscardInput() override {
    tcflush(0, TCIFLUSH);
    Decoder().Expire();
    Host::DiscardInput();
  }

  void Suspend() override {
    Present();
    // The child sees the text cursor where the console's cursor stands.
    TextCursor cursor = CursorPosition();
    std::string move;
    seq::AppendSgr(move, {seq::kSgrReset});
    seq::AppendCursorMove(move, cursor.row, cursor.col);
    WriteAll(1, move.data(), move.size());
    modes_->Suspend();
  }

  void Resume() override {
    modes_->Resume();
    Redraw();
    MeasureSize();
  }

  void End() override {
    if (ended_) return;
    ended_ = true;
    if (large_enough_) {
      // The last frame without the mouse cursor: the screen as the program left it.
      Frame frame = ComposeFrame(ScreenMemory(), CursorOverlay{});
      std::string out;
      renderer_.Render(frame, out);
      TextCursor cursor = CursorPosition();
      int row = cursor.col == 1 && !cursor.pending ? cursor.row : cursor.row + 1;
      seq::AppendSgr(out, {seq::kSgrReset});
      seq::AppendCursorMove(out, std::min(row, kScreenRows), 1);
      if (row > kScreenRows) out += "\r\n";
      WriteAll(1, out.data(), out.size());
    }
    modes_.reset();
  }

 private:
  static bool InputWaiting() {
    pollfd fd{0, POLLIN, 0};
    return poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN);
  }

  static std::size_t QueuedReports() { return TerminalMouse() ? TerminalMouse()->QueuedReports() : 0; }
  bool QueueSizesChanged() const { return Keyboard().Size() != last_keys_ || QueuedReports() != last_reports_; }
  void RememberQueueSizes() {
    last_keys_ = Keyboard().Size();
    last_reports_ = QueuedReports();
  }

  int WaitBudget() const {
    int wait = idle_polls_ > kPollsBeforeLongWait ? kLongIdleWaitMs : kIdleWaitMs;
    int budget = std::min(wait, MillisecondsToNextTick());
    if (Decoder().HasPartial())
      budget = std::min<long>(budget, std::max(0L, kEscapeTimeoutMs - (MonotonicMs() - last_input_ms_)));
    return std::max(budget, 0);
  }

  void TakeSignals() {
    bool resized = TakeResized();
    bool continued = TakeContinued();
    if (!resized && !continued) return;
    DrainSignalWake();
    Redraw();
    MeasureSize();
  }

  void MeasureSize() {
    winsize ws{};
    bool known = ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0;
    bool large = !known || (ws.ws_col >= kScreenCols && ws.ws_row >= kScreenRows);
    if (!large) {
      std::string notice = "Pavok needs a terminal of at least 80x25; this one is " + std::to_string(ws.ws_col) +
                           "x" + std::to_string(ws.ws_row) + ".";
      notice.resize(std::min<std::size_t>(notice.size(), ws.ws_col));
      std::string out;
      seq::AppendSgr(out, {seq::kSgrReset});
      seq::AppendClearScreen(out);
      out += notice;
      WriteAll(1, out.data(), out.size());
    }
    if (large && !large_enough_) Redraw();
    large_enough_ = large;
  }

  // The terminal's contents are unknown: the next frame is drawn whole.
  void Redraw() { renderer_.Invalidate(); }

  // Sends the frame if it changed; true when bytes went out. Most polls change
  // nothing, and then no frame is built at all.
  bool Present() {
    if (!large_enough_) return false;
    CursorOverlay overlay = TerminalMouse() ? TerminalMouse()->Overlay() : CursorOverlay{};
    if (renderer_.Valid() && ScreenChanges() == shown_changes_ && overlay == shown_overlay_) return false;
    shown_changes_ = ScreenChanges();
    shown_overlay_ = overlay;
    Frame frame = ComposeFrame(ScreenMemory(), overlay);
    out_.clear();
    renderer_.Render(frame, out_);
    if (out_.empty()) return false;
    WriteAll(1, out_.data(), out_.size());
    return true;
  }

  // Reads what the terminal has, waiting up to `timeout_ms`; true when bytes came.
  // While the program takes keys, reads no more than the keyboard queue can hold (a
  // key takes at least one byte), so typed-ahead keys wait in the terminal. A full
  // queue that nobody empties (a program waiting for a mouse release) must not hold
  // up the mouse: then reading goes on, and keys beyond the queue are dropped.
  bool ReadInput(int timeout_ms) {
    std::size_t room = sizeof buffer_;
    if (idle_polls_ < kPollsBeforeDroppingKeys) {
      // Read in chunks, not a byte per pass while the program works through a paste.
      if (!Keyboard().Empty() && Keyboard().Room() < kReadChunk) return false;
      room = std::min(room, Keyboard().Room());
    }
    pollfd fds[2] = {{0, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout_ms);
    if (n <= 0) return false;
    if (fds[1].revents) TakeSignals();
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return false;
    ssize_t got = read(0, buffer_, room);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    if (got <= 0) EndProgram();  // end of input or hang-up: nobody is left to answer
    last_input_ms_ = MonotonicMs();
    Decoder().Feed(std::string_view(buffer_, static_cast<std::size_t>(got)));
    return true;
  }

  std::unique_ptr<TtyModes> modes_;
  Renderer renderer_;
  std::uint64_t shown_changes_ = 0;  // ScreenChanges() of the last frame built
  CursorOverlay shown_overlay_;
  std::string out_;
  char buffer_[4096];
  long last_input_ms_ = 0;
  int idle_polls_ = 0;  // polls in a row that found nothing to do
  std::size_t last_keys_ = 0;
  std::size_t last_reports_ = 0;
  bool large_enough_ = true;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<Host> OpenTerminalHost() {
  auto modes = TtyModes::Enter(0, 1);
  if (!modes) return nullptr;
  return std::make_unique<TerminalHost>(std::move(modes));
}

}  // namespace pavok
