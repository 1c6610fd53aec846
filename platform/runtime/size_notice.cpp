// SPDX-License-Identifier: MIT
#include "platform/runtime/size_notice.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/console/video_memory.h"

namespace pavok {
namespace {

// Breaks `text` into lines of at most `width`, at blanks where it can.
void Wrap(std::string_view text, std::size_t width, std::vector<std::string>& lines) {
  while (!text.empty()) {
    if (text.size() <= width) {
      lines.emplace_back(text);
      return;
    }
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
}

}  // namespace

std::vector<std::string> SizeNotice(int cols, int rows, ScreenSize mode, bool resize_tool, bool esc_ends) {
  const std::string size = std::to_string(cols) + "x" + std::to_string(rows);
  const std::string needed = std::to_string(mode.cols) + "x" + std::to_string(mode.rows);
  const std::string resize = "resize -s " + std::to_string(mode.rows) + " " + std::to_string(mode.cols);
  std::vector<std::string> texts = {
      "Pavok needs a terminal of at least " + needed + "; this one is " + size + ".",
      resize_tool ? "Make the window larger, or run: " + resize : "Make the window larger.",
  };
  if (esc_ends) texts.emplace_back("Esc ends the program.");
  std::vector<std::string> lines;
  const auto width = static_cast<std::size_t>(cols > 0 ? cols : 1);
  for (const std::string& text : texts) Wrap(text, width, lines);
  if (rows > 0 && lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

bool HasResizeTool() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
    if (dir.empty()) continue;
    if (access((dir + "/resize").c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace pavok
