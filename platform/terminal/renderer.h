// SPDX-License-Identifier: MIT
// Turns frames (video memory with the cursor overlay) into terminal bytes.
#pragma once

#include <array>
#include <bitset>
#include <string>

#include "platform/console/video_memory.h"
#include "platform/mouse/cursor_overlay.h"
#include "platform/terminal/glyph_encoder.h"
#include "platform/terminal/pen.h"
#include "platform/terminal/row_moves.h"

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

// How the terminal moves and erases rows, from its terminfo entry; each is used
// only where the entry has it in the form the renderer sends.
struct RowEditing {
  // A scroll region (CSI t ; b r) with the index that scrolls it up at its bottom
  // (LF or ESC D) and the reverse index that scrolls it down at its top (ESC M).
  bool region = false;
  std::string index;
  std::string reverse_index;
  bool insert_delete = false;  // CSI L and CSI M, a line each
  bool by_count = false;       // also CSI n L and CSI n M
  bool erase_line = false;     // CSI K
  friend bool operator==(const RowEditing&, const RowEditing&) = default;
};

struct RendererOptions {
  ColourMode colours = ColourMode::kTerminal;
  bool bce = false;     // an erase paints the current background (terminfo's bce)
  GlyphEncoder glyphs;  // UTF-8 unless the locale says otherwise
  RowEditing rows;      // none unless the terminal is known to have them
};

// Remembers what the terminal shows and sends only what changed, with the fewest
// cursor moves and colour changes: rows that moved as a block are scrolled, blank
// ends of rows erased. The frame sits at the top-left of the terminal; a frame of
// another size (a new text mode) is drawn whole.
// Between frames the terminal writes in its normal character set, scrolls the whole
// screen, and keeps the pen the last frame left (ResetPen gives the default back).
class Renderer {
 public:
  explicit Renderer(RendererOptions options = {});

  // Appends to `out` the bytes that bring the terminal from what it shows to `next`;
  // appends nothing when nothing changed. With `rows`, only the rows it tells are
  // looked at: the others must be as in the frame rendered before.
  void Render(const Frame& next, std::string& out, const ChangedRows* rows = nullptr);
  // Appends what puts the terminal's pen back to its default, before the terminal
  // is given to anyone else; nothing when it already is.
  void ResetPen(std::string& out);
  // The terminal's rows (0: not known). Where the frame has as many, a move of all of
  // them scrolls the whole screen, with no scroll region to set and reset.
  void SetTerminalRows(int rows) { terminal_rows_ = rows; }
  // The terminal's contents are unknown (start, resize, after a child process): the
  // next Render clears and draws everything.
  void Invalidate() { valid_ = false; }
  // False until the first Render and after Invalidate.
  bool Valid() const { return valid_; }

 private:
  void FullRedraw(ScreenSize size, std::string& out);
  bool AllBlank(const VideoMemory& cells) const;
  bool BecomesBlank(const Frame& next, const ChangedRows* rows) const;

  RendererOptions options_;
  PenTable pens_;
  // The cell an erase leaves in the pen of the normal pair, and whether it shows
  // as that cell: in the terminal's colours, or in the PC's where the erase paints.
  Cell blank_{' ', kNormalAttribute};
  bool erase_paints_normal_ = false;
  // What the terminal shows now; its cursor_row/cursor_col are where the
  // terminal's own cursor stands (0: unknown, after a write into column 80).
  Frame shown_;
  Pen pen_;  // the terminal's pen
  // Cells the terminal shows in colours no attribute stands for: a clear in its
  // default colours where every pair is explicit and the erase may not paint them.
  std::array<std::bitset<kMaxScreenCols>, kMaxScreenRows> stale_{};
  bool valid_ = false;
  int terminal_rows_ = 0;
};

}  // namespace pavok
