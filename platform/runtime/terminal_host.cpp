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
#include "platform/runtime/poll_policy.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/sequences.h"
#include "platform/terminal/terminal_profile.h"
#include "platform/runtime/system.h"
#include "platform/mouse/terminal_mouse.h"
#include "platform/terminal/tty.h"
#include "platform/terminal/write_all.h"

namespace pavok {
namespace {

class TerminalHost final : public Host {
 public:
  explicit TerminalHost(std::unique_ptr<TtyModes> modes) : modes_(std::move(modes)) { MeasureSize(); }
  ~TerminalHost() override { End(); }

  void Poll(bool may_wait) override {
    if (ended_) return;
    TakeSignals();
    PollPolicy::Facts facts;
    // Busy: a frame went out, or the program took keys or mouse reports since the
    // last poll. Queued input that nobody takes is no reason to spin.
    facts.busy = Present() || QueueSizesChanged() || !may_wait;
    facts.partial_sequence = Decoder().HasPartial();
    facts.keys_queued = Keyboard().Size();
    facts.key_room = Keyboard().Room();
    facts.ms_to_next_tick = MillisecondsToNextTick();
    const PollPolicy::Plan plan = policy_.Begin(facts, MonotonicMs());
    if (plan.read) ReadInput(plan.wait_ms, std::min(sizeof buffer_, plan.read_limit));
    RememberQueueSizes();
    if (policy_.EscapeDue(Decoder().HasPartial(), Decoder().HasPartial() && InputWaiting(), MonotonicMs()))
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

  // Reads up to `limit` bytes of what the terminal has, waiting up to `timeout_ms`.
  void ReadInput(int timeout_ms, std::size_t limit) {
    pollfd fds[2] = {{0, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout_ms);
    if (n <= 0) return;
    if (fds[1].revents) TakeSignals();
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return;
    ssize_t got = read(0, buffer_, limit);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got <= 0) EndProgram();  // end of input or hang-up: nobody is left to answer
    policy_.InputArrived(MonotonicMs());
    Decoder().Feed(std::string_view(buffer_, static_cast<std::size_t>(got)));
  }

  std::unique_ptr<TtyModes> modes_;
  Renderer renderer_{TerminalRendererOptions()};  // colours, bce and characters from the environment
  std::uint64_t shown_changes_ = 0;  // ScreenChanges() of the last frame built
  CursorOverlay shown_overlay_;
  std::string out_;
  char buffer_[4096];
  PollPolicy policy_;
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
