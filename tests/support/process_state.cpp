#include "support/process_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "pavok/internal.h"
#include "platform/runtime/platform_state.h"

namespace pavok::testing {

void ResetProcessState() {
  // The host goes first, while the parts it may use as it ends are still there.
  Platform().host.reset();
  Platform() = PlatformState{};
  Pavok = PavokCommon{0, 0, 0, 0};
  InRegs = Registers{};
  OutRegs = Registers{};
  ResetInstall = 0;
}

}  // namespace pavok::testing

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
