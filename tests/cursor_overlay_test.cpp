// SPDX-License-Identifier: MIT
// The software mouse cursor over video memory: (cell AND screen mask) XOR cursor
// mask on the cell under the pointer, nothing anywhere else.
#include "platform/mouse/cursor_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/video_memory.h"
#include "platform/mouse/terminal_mouse.h"
#include "platform/runtime/driver_vector.h"

namespace pavok {
namespace {

std::string Hex(int value) {
  static const char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[(value >> 4) & 0xF] + kDigits[value & 0xF];
}

// The first cell that differs, as "row 13 col 27: got ch 0x41 attr 0x07, want ...".
std::string FrameDifference(const VideoMemory& got, const VideoMemory& want) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& g = got.at(row, col);
      const Cell& w = want.at(row, col);
      if (g != w) {
        return "row " + std::to_string(row) + " col " + std::to_string(col) + ": got ch " + Hex(g.ch) + " attr " +
               Hex(g.attr) + ", want ch " + Hex(w.ch) + " attr " + Hex(w.attr);
      }
    }
  }
  return "";
}

// A screen in which every cell differs from its neighbours, so a change to the wrong
// cell shows.
VideoMemory Pattern() {
  VideoMemory frame;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      frame.at(row, col) = Cell{static_cast<std::uint8_t>(' ' + (row * 7 + col) % 90),
                                static_cast<std::uint8_t>((row + col) % 2 == 0 ? 0x07 : 0x70)};
    }
  }
  return frame;
}

CursorOverlay At(int row, int col, bool visible = true) {
  CursorOverlay overlay;
  overlay.visible = visible;
  overlay.row = row;
  overlay.col = col;
  return overlay;
}
CursorOverlay Masks(CursorOverlay overlay, std::uint16_t screen, std::uint16_t cursor) {
  overlay.screen_mask = screen;
  overlay.cursor_mask = cursor;
  return overlay;
}
CursorOverlay Hardware(CursorOverlay overlay) {
  overlay.hardware = true;
  overlay.block = true;
  return overlay;
}

TEST(CursorOverlayApply, ChangesOnlyTheCellUnderThePointer) {
  struct Case {
    const char* name;
    Cell under;  // the cell at the pointer before the overlay
    CursorOverlay overlay;
    Cell want;  // that cell after it
  };
  // clang-format off
  const Case cases[] = {
      {"default masks: 7 on 0 becomes 0 on 7", {'A', 0x07}, At(13, 27), {'A', 0x70}},
      {"default masks: 0 on 7 becomes 7 on 0", {'A', 0x70}, At(13, 27), {'A', 0x07}},
      {"default masks drop blink and bright", {0xDB, 0x9F}, At(13, 27), {0xDB, 0x60}},
      {"default masks at the top-left corner", {'x', 0x07}, At(1, 1), {'x', 0x70}},
      {"default masks at the bottom-right corner", {'y', 0x07}, At(25, 80), {'y', 0x70}},
      {"custom pair replaces the cell", {'A', 0x07}, Masks(At(5, 9), 0x0000, 0x4F18),
       {0x18, 0x4F}},
      {"custom pair keeps the character, sets colours", {'Q', 0x1E}, Masks(At(5, 9), 0x00FF, 0x2F00),
       {'Q', 0x2F}},
      {"custom pair flips character bits", {'a', 0x07}, Masks(At(5, 9), 0xFFFF, 0x0020),
       {'A', 0x07}},
      {"identity masks change nothing", {'A', 0x07}, Masks(At(5, 9), 0xFFFF, 0x0000), {'A', 0x07}},
      {"hidden cursor", {'A', 0x07}, At(13, 27, false), {'A', 0x07}},
      {"hardware cursor", {'A', 0x07}, Hardware(At(13, 27)), {'A', 0x07}},
      {"hidden cursor with custom masks", {'A', 0x07}, Masks(At(5, 9, false), 0x0000, 0x4F18),
       {'A', 0x07}},
  };
  // clang-format on
  for (const Case& c : cases) {
    VideoMemory frame = Pattern();
    frame.at(c.overlay.row, c.overlay.col) = c.under;
    VideoMemory want = frame;
    want.at(c.overlay.row, c.overlay.col) = c.want;
    ApplyCursorOverlay(frame, c.overlay);
    EXPECT_EQ(FrameDifference(frame, want), "") << c.name;
  }
}

TEST(CursorOverlayApply, AnOverlayOffTheScreenChangesNothing) {
  const CursorOverlay cases[] = {At(0, 1), At(1, 0), At(26, 1), At(1, 81), At(-5, 1000)};
  for (const CursorOverlay& overlay : cases) {
    VideoMemory frame = Pattern();
    ApplyCursorOverlay(frame, overlay);
    EXPECT_EQ(FrameDifference(frame, Pattern()), "") << "row " << overlay.row << " col " << overlay.col;
  }
}

// The driver's overlay drawn over a screen: shown and hidden by functions 1 and 2,
// shaped by function 10, placed by the terminal's report.
TEST(CursorOverlayApply, DriverOverlayOverVideoMemory) {
  struct Case {
    const char* name;
    std::vector<Registers> calls;  // after a reset, with the pointer at row 13, col 27
    bool changed;                  // the cell under the pointer is changed
    Cell want;
  };
  auto regs = [](int ax, int bx = 0, int cx = 0, int dx = 0) {
    return Registers{static_cast<std::int16_t>(ax), static_cast<std::int16_t>(bx), static_cast<std::int16_t>(cx),
                     static_cast<std::int16_t>(dx)};
  };
  const Case cases[] = {
      {"hidden after reset", {}, false, {}},
      {"shown: inverted", {regs(1)}, true, {'M', 0x70}},
      {"shown, then hidden", {regs(1), regs(2)}, false, {}},
      {"custom masks", {regs(1), regs(10, 0, 0x0000, 0x4F18)}, true, {0x18, 0x4F}},
      {"hardware cursor leaves the cell", {regs(1), regs(10, 1, 0, 7)}, false, {}},
  };
  for (const Case& c : cases) {
    TerminalMouseDriver driver;
    Registers reset = regs(0);
    driver.Interrupt(reset);
    MouseReport motion;
    motion.col = 27;
    motion.row = 13;
    driver.Report(motion);
    Registers status = regs(3);
    driver.Interrupt(status);
    for (Registers call : c.calls) driver.Interrupt(call);

    VideoMemory frame = Pattern();
    frame.at(13, 27) = Cell{'M', 0x07};
    VideoMemory want = frame;
    if (c.changed) want.at(13, 27) = c.want;
    ApplyCursorOverlay(frame, driver.Overlay());
    EXPECT_EQ(FrameDifference(frame, want), "") << c.name;
  }
}

}  // namespace
}  // namespace pavok
