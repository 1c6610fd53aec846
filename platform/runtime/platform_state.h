// SPDX-License-Identifier: MIT
// The platform's process-wide state, in one place, with one reset. What lives
// elsewhere, and why: the tty's record of the terminal's modes and the signal
// handlers' tables (tty_state.h, tty_signals.cpp), which signal handlers read and
// so must be plain data set before they run; and the child helper's count of children
// running and the caller's SIGCHLD setting it puts back (posix/child_process.cpp),
// shared by every thread that runs a child.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/console/console.h"
#include "platform/console/key_queue.h"
#include "platform/mouse/terminal_mouse.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/host.h"
#include "platform/runtime/input_events.h"
#include "platform/runtime/pixel_reports.h"
#include "platform/runtime/system.h"
#include "platform/terminal/input_decoder.h"

namespace pavok {

// Where the decoder's keys and mouse reports go: the keyboard queue and the
// terminal mouse driver, when one runs.
InputSink& InputRouter();

struct PlatformState {
  Console console;
  KeyQueue keys;
  InputDecoder decoder{InputRouter()};
  // The terminal mouse driver, when the platform runs one.
  std::unique_ptr<TerminalMouseDriver> terminal_mouse;
  // What answers the mouse interrupt: nullptr for nothing.
  MouseDriver* driver = nullptr;
  std::uint32_t driver_installs = 0;  // every InstallMouseDriver, removals too
  // Destroyed before the parts above, which it may still use as it ends.
  std::unique_ptr<Host> host;
  TimeSource time_source = nullptr;            // nullptr: the system clock
  MonotonicSource monotonic_source = nullptr;  // nullptr: the system's monotonic clock
  ExitHandler exit_handler = nullptr;          // nullptr: the process ends
  std::string default_interpreter;             // empty: pavokcmd beside the executable
  std::uint64_t clock_reads = 0;               // the program's reads of the clock so far
  int modifiers = 0;                           // PAVOK_MOD_ bits of the latest key or mouse report
  // Mouse reports in pixels, where the terminal has them, and the tty's count of
  // size changes when the cell's size was last asked.
  PixelReports pixel_reports;
  int resizes_seen = 0;

  // Input as events: made only once the program takes events.
  bool events_wanted = false;
  EventQueue events;
  MouseEvents mouse_events;
  int click_interval_ms = PAVOK_CLICK_INTERVAL;  // PavokSetClickInterval
  std::uint64_t next_order = 1;                  // the place of the next key or event among all input
  std::optional<OrderedEvent> resize_notice;     // the latest size change not yet taken
  // The terminal hung up, or input ended, and the program asked to be told
  // (whether it asked is the tty's: HangupReported).
  bool hung_up = false;
  // Esc at the size notice ends the program (PavokOnNoticeEsc), instead of being
  // one of its keys.
  bool notice_esc_ends = false;
};

PlatformState& Platform();

inline Console& TheConsole() { return Platform().console; }
inline KeyQueue& Keyboard() { return Platform().keys; }
inline InputDecoder& Decoder() { return Platform().decoder; }
// The terminal mouse driver when one runs, else nullptr.
inline TerminalMouseDriver* TerminalMouse() { return Platform().terminal_mouse.get(); }

}  // namespace pavok
