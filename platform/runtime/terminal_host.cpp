// SPDX-License-Identifier: MIT
#include "platform/runtime/hosts.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/posix/write_all.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/platform_state.h"
#include "platform/runtime/size_notice.h"
#include "platform/runtime/stream_host.h"
#include "platform/runtime/system.h"
#include "platform/runtime/terminal_input.h"
#include "platform/terminal/frame_composer.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/sequences.h"
#include "platform/terminal/terminal_profile.h"
#include "platform/terminal/tty.h"

namespace pavok {
namespace {

// While the screen does not fit, input is held as it came, up to this much, and
// taken in once it fits again; only Esc is looked for meanwhile. Beyond it, the
// input waits in the terminal.
constexpr std::size_t kHeldInputMax = 64 * 1024;

// Finds a lone Esc in input that is held back.
class EscWatch final : public InputSink {
 public:
  void Key(std::string_view key, int /*modifiers*/) override { seen = seen || key == "\x1b"; }
  void Mouse(const MouseReport&) override {}
  bool seen = false;
};

// The lowest row with anything to see (a character, or a coloured background); 0
// for a blank screen.
int LowestUsedRow(const VideoMemory& memory) {
  for (int row = memory.Rows(); row >= 1; --row) {
    for (int col = 1; col <= memory.Cols(); ++col) {
      const Cell& cell = memory.at(row, col);
      const bool blank = (cell.ch == ' ' || cell.ch == 0) && (cell.attr & 0x70) == 0;
      if (!blank) return row;
    }
  }
  return 0;
}

class TerminalHost final : public StreamHost {
 public:
  // `owned_fd`, when not -1, is closed with the host (the controlling terminal it
  // opened).
  TerminalHost(std::unique_ptr<TtyModes> modes, int in_fd, int out_fd, int owned_fd)
      : StreamHost(in_fd, SignalWakeFd()),
        modes_(std::move(modes)),
        in_fd_(in_fd),
        out_fd_(out_fd),
        owned_fd_(owned_fd),
        size_tool_(SizeToolHere()) {
    ConfigureTerminalInput();
    MeasureSize();
  }
  ~TerminalHost() override {
    End();
    if (owned_fd_ >= 0) close(owned_fd_);
  }

  bool Interactive() const override { return true; }

  // Keys typed before now are gone, also those the terminal still holds.
  void DiscardInput() override {
    tcflush(in_fd_, TCIFLUSH);
    Decoder().Expire();
    held_.clear();
    DropReleased();
    Host::DiscardInput();
  }

  void Suspend() override {
    Present();
    // The child sees the text cursor where the console's cursor stands.
    TextCursor cursor = CursorPosition();
    std::string move;
    renderer_.ResetPen(move);
    seq::AppendCursorMove(move, cursor.row, cursor.col);
    WriteAll(out_fd_, move.data(), move.size());
    modes_->Suspend();
  }

  void Resume() override {
    modes_->Resume();
    Redraw();
    MeasureSize();
  }

  // The terminal hung up, or was given back when its hang-up signal came: nothing
  // more goes to it.
  void Stop() override {
    StreamHost::Stop();
    ended_ = true;
    if (InOwner()) modes_.reset();
  }

  bool End() override {
    if (ended_) return true;
    ended_ = true;
    // A child made by fork() leaves the terminal to the process that took it.
    if (!InOwner()) return true;
    std::string out;
    if (large_enough_) {
      // The last frame without the mouse cursor: the screen as the program left it,
      // and the prompt below what it left.
      Frame frame = ComposeFrame(ScreenMemory(), CursorOverlay{});
      renderer_.Render(frame, out);
      const int row = LowestUsedRow(ScreenMemory()) + 1;
      const int rows = ScreenMemory().Rows();
      renderer_.ResetPen(out);
      seq::AppendCursorMove(out, std::min(row, rows), 1);
      if (row > rows) out += "\r\n";
    } else {
      // The notice goes with the program.
      seq::AppendSgr(out, {seq::kSgrReset});
      seq::AppendClearScreen(out);
    }
    // A terminal that is gone takes nothing more; that is no failure of the program.
    WriteAll(out_fd_, out.data(), out.size());
    modes_.reset();
    return true;
  }

 protected:
  // Sends the frame if it changed; true when bytes went out. Most polls change
  // nothing, and then no frame is built at all.
  bool Present() override {
    if (ended_) return false;
    // The program set another text mode: the terminal must hold it.
    if (ScreenMemory().Size() != mode_) MeasureSize();
    if (!large_enough_) return false;
    CursorOverlay overlay = TerminalMouse() ? TerminalMouse()->Overlay() : CursorOverlay{};
    if (renderer_.Valid() && ScreenChanges() == shown_changes_ && overlay == shown_overlay_) return false;
    const bool pointer_only = renderer_.Valid() && ScreenChanges() == shown_changes_;
    shown_changes_ = ScreenChanges();
    shown_overlay_ = overlay;
    // Only the rows written since the last frame, and those the pointer left or
    // entered, are copied and compared.
    ChangedRows rows{};
    bool whole = false;
    const Frame& frame = composer_.Compose(ScreenMemory(), overlay, rows, whole);
    out_.clear();
    renderer_.Render(frame, out_, whole ? nullptr : &rows);
    if (out_.empty()) return false;
    WriteAll(out_fd_, out_.data(), out_.size());
    pointer_frame_ns_ = pointer_only ? MonotonicNs() : 0;
    return true;
  }
  std::int64_t PointerFrameNs() const override { return pointer_frame_ns_; }

  void TakeSignals() override {
    if (TakeHangup()) Report(HostNews::kInputEnded);
    const bool resized = TakeResized();
    const bool continued = TakeContinued();
    if (!resized && !continued) return;
    Redraw();
    MeasureSize();
  }

  void Take(std::string_view bytes) override {
    if (large_enough_) {
      StreamHost::Take(bytes);
      return;
    }
    held_.append(bytes);
    watch_decoder_.Feed(bytes);
    TakeEsc();
  }
  std::size_t ReadLimit(std::size_t queue_room) const override {
    return large_enough_ ? queue_room : kHeldInputMax - std::min(held_.size(), kHeldInputMax);
  }
  bool HasPartial() const override {
    return StreamHost::HasPartial() || (!large_enough_ && watch_decoder_.HasPartial());
  }
  void Expire() override {
    StreamHost::Expire();
    if (large_enough_) return;
    watch_decoder_.Expire();
    TakeEsc();
  }

 private:
  // A lone Esc at the notice: what was held up to it is the program's now, and the
  // program decides (by default the Esc is one of its keys).
  void TakeEsc() {
    if (!watch_.seen) return;
    watch_.seen = false;
    Release(held_);
    held_.clear();
    Report(HostNews::kEscAtNotice);
  }

  void MeasureSize() {
    winsize ws{};
    const bool mode_changed = ScreenMemory().Size() != mode_;
    mode_ = ScreenMemory().Size();
    bool known = ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0;
    bool large = !known || (ws.ws_col >= mode_.cols && ws.ws_row >= mode_.rows);
    renderer_.SetTerminalRows(known ? ws.ws_row : 0);
    if (!large) ShowNotice(ws.ws_col, ws.ws_row);
    if (large && !large_enough_) {
      Redraw();
      // What came meanwhile is taken in now, in order, as the program takes it.
      watch_decoder_.Expire();
      watch_.seen = false;
      Release(held_);
      held_.clear();
    }
    const bool fit_changed = large != large_enough_;
    large_enough_ = large;
    // A new mode may fit where the old did not, or the other way: the program hears
    // of it as of a resize.
    if (known && (ws.ws_col != cols_ || ws.ws_row != rows_ || (mode_changed && fit_changed))) {
      cols_ = ws.ws_col;
      rows_ = ws.ws_row;
      ReportResize(rows_, cols_, large);
    }
  }

  void ShowNotice(int cols, int rows) {
    // The notice is drawn past the renderer: what the terminal shows is unknown to it.
    Redraw();
    std::string out;
    seq::AppendSgr(out, {seq::kSgrReset});
    seq::AppendClearScreen(out);
    int row = 1;
    for (const std::string& line : SizeNotice(cols, rows, mode_, size_tool_, Platform().notice_esc_ends)) {
      seq::AppendCursorMove(out, row++, 1);
      out += line;
    }
    WriteAll(out_fd_, out.data(), out.size());
  }

  // The terminal's contents are unknown: the next frame is drawn whole.
  void Redraw() { renderer_.Invalidate(); }

  std::unique_ptr<TtyModes> modes_;
  int in_fd_;
  int out_fd_;
  int owned_fd_;
  Renderer renderer_{TerminalRendererOptions()};  // colours, bce and characters from the environment
  FrameComposer composer_;                        // the frames Present renders
  std::uint64_t shown_changes_ = 0;               // ScreenChanges() of the last frame built
  CursorOverlay shown_overlay_;
  std::string out_;
  bool large_enough_ = true;
  std::int64_t pointer_frame_ns_ = 0;  // the last frame that only moved the pointer
  SizeTool size_tool_;                 // what the notice names to make the terminal larger
  int cols_ = 0;
  int rows_ = 0;
  ScreenSize mode_;   // the text mode the terminal's size was measured against
  std::string held_;  // input that came while the screen did not fit
  EscWatch watch_;
  InputDecoder watch_decoder_{watch_};
};

}  // namespace

std::unique_ptr<Host> OpenTerminalHost(int in_fd, int out_fd, int owned_fd) {
  auto modes = TtyModes::Enter(in_fd, out_fd);
  if (!modes) return nullptr;
  return std::make_unique<TerminalHost>(std::move(modes), in_fd, out_fd, owned_fd);
}

}  // namespace pavok
