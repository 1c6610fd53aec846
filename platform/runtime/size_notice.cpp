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

// The command that gets the mode's size, or "" where there is none. tmux and screen
// resize only what is short: a pane or region given more than it needs would take it
// from its neighbours. screen counts a region's caption line in an absolute height,
// so it is told how many rows and columns to add.
std::string SizeCommand(int cols, int rows, ScreenSize mode, const SizeTool& tool) {
  const bool short_cols = cols < mode.cols;
  const bool short_rows = rows < mode.rows;
  if (!short_cols && !short_rows) return "";
  switch (tool.kind) {
    case SizeTool::kNone: return "";
    case SizeTool::kXtermResize: return "resize -s " + std::to_string(mode.rows) + " " + std::to_string(mode.cols);
    case SizeTool::kTmux: {
      // Named, the pane is the program's also when the command runs in another.
      std::string command = "tmux resize-pane";
      if (!tool.tmux_pane.empty()) command += " -t " + tool.tmux_pane;
      if (short_cols) command += " -x " + std::to_string(mode.cols);
      if (short_rows) command += " -y " + std::to_string(mode.rows);
      return command;
    }
    case SizeTool::kScreen: {
      const std::string add_rows = "resize -v +" + std::to_string(mode.rows - rows);
      const std::string add_cols = "resize -h +" + std::to_string(mode.cols - cols);
      if (short_rows && short_cols) return "screen -X eval '" + add_rows + "' '" + add_cols + "'";
      return "screen -X " + (short_rows ? add_rows : add_cols);
    }
  }
  return "";
}

bool OnPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
    if (dir.empty()) continue;
    if (access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// tmux names a pane '%' and its number; anything else is not shown on the terminal.
bool PaneId(std::string_view text) {
  return text.size() >= 2 && text.front() == '%' && text.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

}  // namespace

std::vector<std::string> SizeNotice(int cols, int rows, ScreenSize mode, const SizeTool& tool, bool esc_ends) {
  const std::string size = std::to_string(cols) + "x" + std::to_string(rows);
  const std::string needed = std::to_string(mode.cols) + "x" + std::to_string(mode.rows);
  const std::string command = SizeCommand(cols, rows, mode, tool);
  std::vector<std::string> texts = {
      "Pavok needs a terminal of at least " + needed + "; this one is " + size + ".",
      command.empty() ? "Make the window larger." : "Make the window larger, or run: " + command,
  };
  if (esc_ends) texts.emplace_back("Esc ends the program.");
  std::vector<std::string> lines;
  const auto width = static_cast<std::size_t>(cols > 0 ? cols : 1);
  for (const std::string& text : texts) Wrap(text, width, lines);
  if (rows > 0 && lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

SizeTool ChooseSizeTool(std::string_view tmux, std::string_view sty, std::string_view tmux_pane, bool resize_on_path) {
  if (!tmux.empty() && !sty.empty()) return {};
  if (!tmux.empty()) return {SizeTool::kTmux, PaneId(tmux_pane) ? std::string(tmux_pane) : ""};
  if (!sty.empty()) return {SizeTool::kScreen, ""};
  return {resize_on_path ? SizeTool::kXtermResize : SizeTool::kNone, ""};
}

SizeTool SizeToolHere() {
  return ChooseSizeTool(Variable("TMUX"), Variable("STY"), Variable("TMUX_PANE"), OnPath("resize"));
}

}  // namespace pavok
