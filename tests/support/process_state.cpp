// SPDX-License-Identifier: MIT
#include "support/process_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test starts from a fresh process state, whether its fixture asks or not.
class ResetBeforeEachTest final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { pavok::testing::ResetProcessState(); }
};

[[maybe_unused]] const bool registered = [] {
  // The listener list owns what it is given.
  ::testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<ResetBeforeEachTest>().release());
  return true;
}();

}  // namespace
