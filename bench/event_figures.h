// SPDX-License-Identifier: MIT
// Figures of a program with an event loop of its own: what it costs while it
// waits without limit, how often it wakes per key, and how well its timeouts hold.
#pragma once

namespace pavok::bench {

// Measures and prints them. False when the program did not start.
bool MeasureEventLoop();

}  // namespace pavok::bench
