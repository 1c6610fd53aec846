// SPDX-License-Identifier: MIT
// What a program sets in the driver: the settings a reset (functions 0 and 33)
// restores and a saved state (22 and 23) carries. The buttons held, the counts and
// the mickeys are the mouse's, not settings: neither touches them.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/mouse/cursor_overlay.h"
#include "platform/mouse/event_handlers.h"
#include "platform/mouse/virtual_screen.h"

namespace pavok {

struct Range {
  int min = 0;
  int max = 0;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct DriverSettings {
  Range horizontal;
  Range vertical;
  int x = 0;
  int y = 0;
  int hide_counter = -1;  // the cursor is drawn while it is 0
  // The text cursor (function 10): the software masks, or the hardware scan lines.
  bool hardware = false;
  std::uint16_t screen_mask = CursorOverlay{}.screen_mask;
  std::uint16_t cursor_mask = CursorOverlay{}.cursor_mask;
  std::int16_t first_line = 0;
  std::int16_t last_line = 0;
  bool block = false;
  bool light_pen = false;
  // Function 16: the cursor is hidden while it is inside the area, until function 1.
  bool hide_area_on = false;
  Rect hide_area;
  // Mickeys per 8 pixels (function 15).
  std::int16_t ratio_x = 8;
  std::int16_t ratio_y = 16;
  // Kept and answered back: a terminal has none of these to set.
  std::int16_t threshold = 64;  // function 19
  std::int16_t sensitivity_x = 50;
  std::int16_t sensitivity_y = 50;
  std::int16_t sensitivity_threshold = 50;
  std::int16_t rate = 4;  // function 28's code
  std::int16_t page = 0;
  std::int16_t language = 0;
  std::int16_t hot_x = 0;  // function 9's hot spot
  std::int16_t hot_y = 0;
  // Function 17 turns the wheel on: BH of function 3, function 5 with BX -1 and the
  // handler's wheel bit; until then wheel reports are not counted.
  bool wheel = false;
  HandlerTable handlers;
};

static_assert(std::is_trivially_copyable_v<DriverSettings>);

// After a reset on `screen`: the pointer on the centre cell, hidden (counter -1),
// limits the whole screen, no handlers, the default cursor and ratios.
inline DriverSettings DefaultSettings(const VirtualScreen& screen) {
  DriverSettings settings;
  settings.horizontal = {0, screen.max_x};
  settings.vertical = {0, screen.max_y};
  settings.x = screen.centre_x;
  settings.y = screen.centre_y;
  return settings;
}

}  // namespace pavok
