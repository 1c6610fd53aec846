// SPDX-License-Identifier: MIT
// Mouse reports in pixels (mode 1016), for terminals that have them: the answers to
// the entry's questions decide whether to ask for them, and from where in the input
// the SGR reports count pixels; those are turned into cells and a place in the cell.
#pragma once

#include "platform/mouse/mouse_report.h"
#include "platform/terminal/input_decoder.h"

namespace pavok {

// What the terminal said, and what to do about it. Pixel reports are asked for once
// the terminal has said its cell's size and that it knows mode 1016; they are on
// from the answer "set" to the question asked after the request, until the modes
// are next put in force (a child's run, a stop: the terminal leaves 1016 then).
// A cell's size in pixels; 0 for not known.
struct CellPixels {
  int width = 0;
  int height = 0;
};

class PixelReports {
 public:
  // What the caller is to do after an answer.
  enum class Action { kNothing, kAskForPixels };
  // `entry`: the tty's count of entries when the answer came. `window`: the cell's
  // size from the terminal's window size (TIOCGWINSZ), for a terminal that did not
  // answer the question of the cell's size (its answer would have come first).
  Action OnReply(const TerminalReply& reply, int entry, CellPixels window = {});
  // The terminal's size changed, and with it maybe its font: a cell size taken from
  // the window is taken again; true when the cell's size is to be asked again.
  bool OnResize(CellPixels window);
  // The report as cells with its place in the cell, when it is in pixels; the cell
  // size is the one last answered. A report in cells is left as it is.
  MouseReport ToCells(const MouseReport& report, int entry) const;
  bool On(int entry) const { return on_entry_ == entry && width_ > 0; }

 private:
  int width_ = 0;  // the cell's size in pixels, 0 until answered
  int height_ = 0;
  bool from_window_ = false;  // taken from the window's size, not answered
  int on_entry_ = -1;         // the entry whose answer said pixel reports are on
};

}  // namespace pavok
