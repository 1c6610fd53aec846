// SPDX-License-Identifier: MIT
// When the terminal mouse holds reports back for status replies. The pattern of the
// program's poll points decides, as the runtime reports them (PollKey tells the
// driver of each key poll), never the time between them: a program that polls the
// mouse, however slowly, loses no click, and a click at a prompt that reads only keys
// is counted but never replayed later as a fresh press.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PAVOKCOM.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/driver_vector.h"
#include "platform/runtime/host.h"
#include "platform/runtime/platform_state.h"
#include "support/process_state.h"
#include "support/registers.h"

namespace pavok {
namespace {

// One step of a program and its terminal: the program polls the keyboard (PollKey)
// or the mouse (PavokKey), or the terminal receives bytes, which the program's next
// poll point reads. The driver keeps no time, so a long gap between polls is only
// what gathered meanwhile, read in one piece.
struct Step {
  enum class Kind { Keys, Mouse, Arrive } kind;
  std::string bytes;
};
Step Keys() { return {Step::Kind::Keys, {}}; }
Step Mouse() { return {Step::Kind::Mouse, {}}; }
Step Arrive(std::string bytes) { return {Step::Kind::Arrive, std::move(bytes)}; }

std::string Sgr(int col, int row, char final_byte) {
  return "\x1b[<0;" + std::to_string(col) + ";" + std::to_string(row) + final_byte;
}
std::string Press(int col, int row) { return Sgr(col, row, 'M'); }
std::string Release(int col, int row) { return Sgr(col, row, 'm'); }
std::string Click(int col, int row) { return Press(col, row) + Release(col, row); }

struct Captured {
  int mk, prow, pcol, rrow, rcol;
};

std::string Describe(const std::vector<Captured>& clicks) {
  std::string out;
  for (const Captured& c : clicks) {
    out += "{mk " + std::to_string(c.mk) + ", press " + std::to_string(c.prow) + "," + std::to_string(c.pcol) +
           ", release " + std::to_string(c.rrow) + "," + std::to_string(c.rcol) + "} ";
  }
  return out.empty() ? "none" : out;
}

// The terminal: each poll point reads one piece that has arrived. A PavokKey that
// waits for a release with nothing left to read (its second and later poll points)
// takes the pieces that follow it in the script, as the hand lets go meanwhile.
class ScriptedTerminal final : public Host {
 public:
  explicit ScriptedTerminal(const std::vector<Step>& script) : script_(script) {}

  // Runs the script; the clicks that the PavokKey steps captured.
  std::vector<Captured> Run() {
    std::vector<Captured> clicks;
    while (next_ < script_.size()) {
      const Step& step = script_[next_++];
      if (step.kind == Step::Kind::Arrive) {
        arrived_.push_back(step.bytes);
      } else if (step.kind == Step::Kind::Keys) {
        PollKey();
      } else {
        mouse_polls_ = 0;
        in_mouse_step_ = true;
        std::int16_t mk = 0, prow = 0, pcol = 0, rrow = 0, rcol = 0;
        PavokKey(mk, prow, pcol, rrow, rcol);
        in_mouse_step_ = false;
        EXPECT_EQ(Pavok.PavokComRC, 0);
        if (mk != 0) clicks.push_back({mk, prow, pcol, rrow, rcol});
      }
    }
    return clicks;
  }

  HostNews Poll(bool) override {
    if (in_mouse_step_ && ++mouse_polls_ > 1 && arrived_.empty() && !TerminalMouse()->HasPending()) {
      if (next_ >= script_.size() || script_[next_].kind != Step::Kind::Arrive)
        throw std::runtime_error("PavokKey waits for a release that never comes");
      arrived_.push_back(script_[next_++].bytes);
    }
    if (arrived_.empty()) return HostNews::kNone;
    Decoder().Feed(arrived_.front());
    arrived_.pop_front();
    return HostNews::kNone;
  }
  HostNews WaitForInput(std::int64_t) override { return Poll(true); }
  bool Interactive() const override { return false; }
  bool End() override { return true; }

 private:
  const std::vector<Step>& script_;
  std::size_t next_ = 0;
  std::deque<std::string> arrived_;
  bool in_mouse_step_ = false;
  int mouse_polls_ = 0;
};

struct WatchCase {
  const char* name;
  std::vector<Step> script;
  std::vector<Captured> clicks;
  int left_releases_counted;  // what function 6 still counts for the left button at the end
};

TEST(MouseWatch, PollPatternsDecideWhetherAClickIsHeldForThePress) {
  // clang-format off
  const WatchCase cases[] = {
      {"fast poller: a click read by a key poll is captured by the next PavokKey",
       {Mouse(), Arrive(Click(13, 6)), Keys(), Mouse(), Keys(), Mouse()},
       {{1, 6, 13, 6, 13}},
       0},
      {"fast poller: the release comes while PavokKey waits",
       {Mouse(), Arrive(Press(13, 6)), Keys(), Mouse(), Arrive(Release(27, 13)), Keys(), Mouse()},
       {{1, 6, 13, 13, 27}},
       0},
      {"slow poller: clicks gathered over a long gap, read by a key poll, are each captured",
       {Mouse(), Keys(), Mouse(), Arrive(Click(13, 6) + Click(30, 6) + Click(50, 20)), Keys(), Mouse(), Keys(),
        Mouse(), Keys(), Mouse(), Keys(), Mouse()},
       {{1, 6, 13, 6, 13}, {1, 6, 30, 6, 30}, {1, 20, 50, 20, 50}},
       0},
      {"slow poller: a click gathered after a key poll is read by the next PavokKey",
       {Mouse(), Keys(), Arrive(Click(13, 6)), Mouse(), Keys(), Mouse()},
       {{1, 6, 13, 6, 13}},
       0},
      {"a key-only prompt: its click is counted, not replayed",
       {Keys(), Arrive(Click(40, 12)), Keys(), Keys(), Mouse(), Keys(), Mouse()},
       {},
       1},
      {"a prompt, then a menu: only the menu's own click is captured",
       {Keys(), Arrive(Click(10, 10)), Keys(), Arrive("x"), Keys(), Mouse(), Arrive(Press(40, 12)), Keys(),
        Mouse(), Arrive(Release(41, 12)), Keys(), Mouse()},
       {{1, 12, 40, 12, 41}},
       0},
      {"a menu, then a key-only prompt, then the menu: the prompt's click is not replayed",
       {Mouse(), Keys(), Mouse(), Keys(), Keys(), Arrive(Click(40, 12)), Keys(), Keys(), Mouse(), Keys(), Mouse()},
       {},
       1},
      {"a click read just before a prompt is counted once the prompt polls again",
       {Mouse(), Arrive(Click(40, 12)), Keys(), Keys(), Keys(), Mouse()},
       {},
       1},
      {"a program that never polls keys holds every report",
       {Mouse(), Arrive(Click(13, 6) + Click(30, 6)), Mouse(), Mouse(), Mouse()},
       {{1, 6, 13, 6, 13}, {1, 6, 30, 6, 30}},
       0},
      {"two key polls in a row end the watch: the mouse must be asked between them",
       {Mouse(), Keys(), Arrive(Click(40, 12)), Keys(), Mouse()},
       {},
       1},
  };
  // clang-format on
  for (const WatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ResetProcessState();
    StartTerminalMouse();
    SetHost(std::make_unique<ScriptedTerminal>(c.script));
    auto& terminal = static_cast<ScriptedTerminal&>(*CurrentHost());
    std::int16_t ck = 0, buttons = 0;
    PavokInt(ck, buttons);
    ASSERT_EQ(ck, -1);

    std::vector<Captured> clicks;
    EXPECT_NO_THROW(clicks = terminal.Run());

    EXPECT_EQ(Describe(clicks), Describe(c.clicks)) << "clicks captured";
    Registers release_data = testing::Regs(6, 0);
    CallMouseDriver(release_data, release_data);
    EXPECT_EQ(release_data.BX, c.left_releases_counted) << "left releases function 6 still counts";
  }
  testing::ResetProcessState();
}

}  // namespace
}  // namespace pavok
