// SPDX-License-Identifier: MIT
// The headless backend: no terminal to draw on, so the screen lives in memory and is
// printed as text when the program ends. Input, when standard input is a pipe or a
// file, is read from it as a terminal's would be.
#include <string>
#include <vector>

#include "platform/console/cp437.h"
#include "platform/console/video_memory.h"
#include "platform/posix/write_all.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/hosts.h"
#include "platform/runtime/stream_host.h"

namespace pavok {
namespace {

class HeadlessHost final : public StreamHost {
 public:
  explicit HeadlessHost(int in_fd) : StreamHost(in_fd, -1) {}
  ~HeadlessHost() override { End(); }

  bool Interactive() const override { return false; }

  // The rows as UTF-8, trailing blanks and trailing empty rows left out.
  bool End() override {
    if (ended_) return written_;
    ended_ = true;
    if (!InOwner()) return true;  // a forked child leaves the printing to its parent
    const VideoMemory& memory = ScreenMemory();
    std::vector<std::string> rows(static_cast<std::size_t>(memory.Rows()));
    int last = 0;
    for (int row = 1; row <= memory.Rows(); ++row) {
      std::string& line = rows[row - 1];
      line = Utf8FromCp437(memory.RowText(row));
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (!line.empty()) last = row;
    }
    std::string text;
    for (int row = 1; row <= last; ++row) text += rows[row - 1] + "\n";
    written_ = WriteAll(1, text.data(), text.size());
    return written_;
  }

 protected:
  bool Present() override { return false; }
  bool TakesInputBeforeItsEnd() const override { return true; }

 private:
  bool written_ = true;
};

}  // namespace

std::unique_ptr<Host> OpenHeadlessHost(int in_fd) { return std::make_unique<HeadlessHost>(in_fd); }

}  // namespace pavok
