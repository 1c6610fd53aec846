// SPDX-License-Identifier: MIT
// The mouse driver vector: the one way the library reaches a mouse.
#pragma once

#include <cstdint>

#include "platform/mouse/mouse_driver.h"
#include "platform/mouse/terminal_mouse.h"

namespace pavok {

// Installs `driver` as the interrupt's handler (nullptr removes it) and returns the
// previous one. The caller keeps ownership.
MouseDriver* InstallMouseDriver(MouseDriver* driver);
MouseDriver* InstalledMouseDriver();
// Counts every install, removals and the same driver again included: a program that
// reset the driver at one count knows that driver no longer answers at another.
std::uint32_t MouseDriverInstalls();

// Loads `in`, issues the interrupt and stores the result in `out`. With no driver
// installed the registers come back unchanged, so function 0 answers AX = 0. Before
// a call of the terminal mouse driver that reads its state (3 and 6), the frame is
// shown and the terminal's input taken in: a poll point, that does not wait while
// reports are queued for the call. So are 5, 11 and 39, which count.
void CallMouseDriver(const Registers& in, Registers& out);

// Makes the calls owed to the program's event handlers, in order, while the terminal
// mouse driver answers. Called at the poll point; does nothing while a handler runs,
// so a handler that calls the driver (and so polls) is never entered again.
void RunMouseHandlers();

// Creates the terminal mouse driver and installs it, or removes it again.
TerminalMouseDriver& StartTerminalMouse();
void StopTerminalMouse();

}  // namespace pavok
