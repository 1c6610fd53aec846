// The headless backend: no terminal to draw on, so the screen lives in memory and is
// printed as text when the program ends.
#include <string>

#include "platform/runtime/console_calls.h"
#include "platform/console/video_memory.h"
#include "platform/console/cp437.h"
#include "platform/runtime/hosts.h"
#include "platform/terminal/write_all.h"

namespace pavok {
namespace {

class HeadlessHost final : public Host {
 public:
  ~HeadlessHost() override { End(); }

  // No input can arrive: a program waiting for a key must not spin.
  void Poll(bool may_wait) override {
    if (may_wait) Pause(20);
  }
  bool Interactive() const override { return false; }

  // The rows as UTF-8, trailing blanks and trailing empty rows left out.
  void End() override {
    if (ended_) return;
    ended_ = true;
    std::string rows[kScreenRows];
    int last = 0;
    for (int row = 1; row <= kScreenRows; ++row) {
      std::string& line = rows[row - 1];
      line = Utf8FromCp437(ScreenMemory().RowText(row));
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (!line.empty()) last = row;
    }
    std::string text;
    for (int row = 1; row <= last; ++row) text += rows[row - 1] + "\n";
    WriteAll(1, text.data(), text.size());
  }

 private:
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<Host> OpenHeadlessHost() { return std::make_unique<HeadlessHost>(); }

}  // namespace pavok
