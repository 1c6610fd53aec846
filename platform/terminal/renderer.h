// Turns frames (video memory with the cursor overlay) into terminal bytes.
#pragma once

#include <string>

#include "platform/terminal/cursor_overlay.h"
#include "platform/console/video_memory.h"

namespace pavok {

struct Frame {
  VideoMemory cells;         // with a software mouse cursor already applied
  bool text_cursor = false;  // show the terminal's cursor (hardware mouse cursor)
  int cursor_row = 1;
  int cursor_col = 1;
  bool cursor_block = false;  // block shape, else underline
};

// Builds the frame to show: video memory, then the mouse cursor over it.
Frame ComposeFrame(const VideoMemory& memory, const CursorOverlay& overlay);

// Remembers what the terminal shows and sends only what changed, with the fewest
// cursor moves and colour changes. The frame sits at the top-left of the terminal.
class Renderer {
 public:
  // Appends to `out` the bytes that bring the terminal from what it shows to `next`;
  // appends nothing when nothing changed.
  void Render(const Frame& next, std::string& out);
  // The terminal's contents are unknown (start, resize, after a child process): the
  // next Render clears and draws everything.
  void Invalidate() { valid_ = false; }
  // False until the first Render and after Invalidate.
  bool Valid() const { return valid_; }

 private:
  // What the terminal shows now; its cursor_row/cursor_col are where the
  // terminal's own cursor stands (0: unknown, after a write into column 80).
  Frame shown_;
  bool valid_ = false;
};

}  // namespace pavok
