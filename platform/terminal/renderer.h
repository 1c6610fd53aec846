// SPDX-License-Identifier: MIT
// Turns frames (video memory with the cursor overlay) into terminal bytes.
#pragma once

#include <bitset>
#include <string>

#include "platform/console/video_memory.h"
#include "platform/mouse/cursor_overlay.h"
#include "platform/terminal/glyph_encoder.h"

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

enum class ColourMode {
  // The PC's normal pair (7 on 0) in the terminal's own colours, reverse (0 on 7) as
  // their reverse video; the other pairs explicit.
  kTerminal,
  // Every pair explicit, grey on black for the normal one.
  kPc,
};

struct RendererOptions {
  ColourMode colours = ColourMode::kTerminal;
  bool bce = false;     // an erase paints the current background (terminfo's bce)
  GlyphEncoder glyphs;  // UTF-8 unless the locale says otherwise
};

// Remembers what the terminal shows and sends only what changed, with the fewest
// cursor moves and colour changes. The frame sits at the top-left of the terminal; a
// frame of another size (a new text mode) is drawn whole.
// Between frames the terminal's pen is that of the normal pair (in the kTerminal
// mode the terminal's default pen) and it writes in its normal character set.
class Renderer {
 public:
  explicit Renderer(RendererOptions options = {}) : options_(std::move(options)) {}

  // Appends to `out` the bytes that bring the terminal from what it shows to `next`;
  // appends nothing when nothing changed.
  void Render(const Frame& next, std::string& out);
  // The terminal's contents are unknown (start, resize, after a child process): the
  // next Render clears and draws everything.
  void Invalidate() { valid_ = false; }
  // False until the first Render and after Invalidate.
  bool Valid() const { return valid_; }

 private:
  bool FullRedraw(ScreenSize size, std::string& out);

  RendererOptions options_;
  // What the terminal shows now; its cursor_row/cursor_col are where the
  // terminal's own cursor stands (0: unknown, after a write into column 80).
  Frame shown_;
  // Cells the terminal shows in colours no attribute stands for: a clear in its
  // default colours where every pair is explicit and the erase may not paint them.
  std::bitset<kMaxScreenCells> stale_;
  bool valid_ = false;
};

}  // namespace pavok
