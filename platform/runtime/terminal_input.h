// SPDX-License-Identifier: MIT
// How the terminal's input bytes are read as characters, set up when the terminal
// host starts.
#pragma once

namespace pavok {

// Sets up the decoder for the terminal the program runs on.
void ConfigureTerminalInput();

}  // namespace pavok
