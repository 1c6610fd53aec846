// SPDX-License-Identifier: MIT
// A test of the e2e probe program (e2e/programs/probe.c) in the pseudo-terminal: it
// starts in a mode, and the test reads what it logged.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "e2e/demo_screens.h"
#include "e2e/probe_log.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {

class ProbeTest : public ::testing::Test {
 protected:
  // Call under ASSERT_NO_FATAL_FAILURE.
  void Launch(const std::string& mode, int rows = 25) {
    StartOptions options = log_.Options(PAVOK_PROBE_PATH, mode);
    options.rows = rows;
    std::string error;
    ASSERT_TRUE(t_.Start(options, &error)) << error;
    ASSERT_TRUE(t_.WaitFor([&] { return log_.Has("started"); }, kWait)) << "the program did not start";
  }
  void AwaitLogged(const std::string& line) {
    ASSERT_TRUE(t_.WaitFor([&] { return log_.Has(line); }, kWait)) << "never logged '" << line << "':\n" << log_.Text();
  }
  void ExpectEndsWith(int code) {
    auto status = t_.WaitExit(kWait);
    ASSERT_TRUE(status) << t_.Dump();
    EXPECT_EQ(*status, ExitedWith(code)) << status->Describe();
  }

  ProbeLog log_;
  PtyTerminal t_;
};

}  // namespace pavok::e2e
