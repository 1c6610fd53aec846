// SPDX-License-Identifier: MIT
// The driver's settings in a buffer the program provides (functions 21, 22, 23).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/mouse/driver_settings.h"

namespace pavok {

// The bytes a saved state takes (function 21's BX).
std::int16_t SavedStateSize();
// False, with nothing written, when `buffer` is null or `size` is below the state's.
bool SaveState(const DriverSettings& settings, void* buffer, std::size_t size);
// False, with `settings` untouched, unless `buffer` holds a whole state that
// SaveState wrote.
bool RestoreState(DriverSettings& settings, const void* buffer, std::size_t size);

}  // namespace pavok
