// SPDX-License-Identifier: MIT
// Steps and checks the end-to-end tests share: starting pavokdem and taking it to
// the menu, the program's modes while it runs, and the terminal given back as it
// was once it has ended.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>
#include <vterm.h>

#include <string>

#include "e2e/demo_screens.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {

// Call these under ASSERT_NO_FATAL_FAILURE.
inline void LaunchToStartUp(PtyTerminal& t, const StartOptions& options = DemoOptions()) {
  std::string error;
  ASSERT_TRUE(t.Start(options, &error)) << error;
  ASSERT_TRUE(t.WaitFor([&] { return StartUpShown(t); }, kWait)) << "no start-up report:\n" << t.Dump();
}

inline void LaunchToMenu(PtyTerminal& t, const StartOptions& options = DemoOptions()) {
  ASSERT_NO_FATAL_FAILURE(LaunchToStartUp(t, options));
  ASSERT_TRUE(t.Send("x"));
  ASSERT_TRUE(t.WaitFor([&] { return MenuReady(t); }, kWait)) << "no menu:\n" << t.Dump();
}

// Any-motion mouse reporting, the cursor hidden, and raw mode.
inline void ExpectProgramModes(const PtyTerminal& t) {
  EXPECT_EQ(t.MouseMode(), VTERM_PROP_MOUSE_MOVE) << "mouse reporting not on";
  EXPECT_FALSE(t.CursorVisible()) << "cursor not hidden";
  auto modes = t.Modes();
  ASSERT_TRUE(modes);
  EXPECT_EQ(modes->c_lflag & (ECHO | ICANON | ISIG), 0u) << "not in raw mode";
}

// Mouse reporting off, the cursor shown, the colours and the line modes back as
// the terminal had them at the start (for most tests echo, line editing, signal
// keys and the newline translations).
inline void ExpectRestored(const PtyTerminal& t) {
  EXPECT_EQ(t.MouseMode(), VTERM_PROP_MOUSE_NONE) << "mouse reporting left on";
  EXPECT_TRUE(t.CursorVisible()) << "cursor left hidden";
  EXPECT_TRUE(t.PenIsDefault()) << "colours left set";
  auto modes = t.Modes();
  ASSERT_TRUE(modes);
  const termios& start = t.StartModes();
  EXPECT_EQ(modes->c_lflag, start.c_lflag) << "echo, line editing or signal keys not as they were";
  EXPECT_EQ(modes->c_iflag, start.c_iflag) << "input translations not as they were";
  EXPECT_EQ(modes->c_oflag, start.c_oflag) << "output processing not as they were";
}

}  // namespace pavok::e2e
