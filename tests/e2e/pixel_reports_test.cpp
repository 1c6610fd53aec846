// SPDX-License-Identifier: MIT
// Mouse reports in pixels on a terminal that has them: the test plays such a
// terminal's part of the questions asked on entry, and the driver's position then
// falls within the cell. A terminal that does not know pixel reports is never asked
// for them.
#include <gtest/gtest.h>

#include <string>

#include "e2e/demo_steps.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {
namespace {

constexpr Duration kWait(5000);
constexpr const char* kQuestion = "\x1b[?1016$p";
constexpr const char* kCellQuestion = "\x1b[16t";
constexpr const char* kPixelsOn = "\x1b[?1016h";
constexpr const char* kPixelsOff = "\x1b[?1016l";

class PixelTerminal : public ::testing::Test {
 protected:
  void Start() {
    t_.SetOutputObserver([this](std::string_view bytes) { out_.append(bytes); });
    StartOptions options;
    options.argv = {PAVOK_TEXTMODE_PATH, "80", "25"};
    std::string error;
    ASSERT_TRUE(t_.Start(options, &error)) << error;
    ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(4, "max 639,199"); }, kWait)) << t_.Dump();
    // Nothing is asked before the first mouse report: a program's own read of its
    // input must not find the answers.
    t_.PumpFor(Duration(50));
    ASSERT_EQ(out_.find(kQuestion), std::string::npos);
    ASSERT_TRUE(t_.Send(PtyTerminal::SgrMotion(2, 2)));
    ASSERT_TRUE(t_.WaitFor([&] { return out_.find(kQuestion) != std::string::npos; }, kWait)) << "not asked";
    ASSERT_NE(out_.find(kCellQuestion), std::string::npos);
  }
  void Quit() {
    ASSERT_TRUE(t_.Send("q"));
    const auto status = t_.WaitExit(kWait);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, ExitedWith(0));
    ExpectRestored(t_);
  }
  PtyTerminal t_;
  std::string out_;
};

TEST_F(PixelTerminal, ReportsInPixelsPlaceThePointerWithinTheCell) {
  Start();
  // Cells of 8 by 16 pixels, and pixel reports known but off.
  ASSERT_TRUE(t_.Send("\x1b[6;16;8t\x1b[?1016;2$y"));
  ASSERT_TRUE(t_.WaitFor([&] { return out_.find(kPixelsOn) != std::string::npos; }, kWait)) << "not asked for";
  const std::size_t asked = out_.find(kPixelsOn);
  ASSERT_NE(out_.find(kQuestion, asked), std::string::npos) << "no question after the request";
  // A report before the answer "set" is still in cells.
  ASSERT_TRUE(t_.Send(PtyTerminal::SgrMotion(10, 5)));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(3, "mouse 72,32 buttons 0"); }, kWait)) << t_.Dump();
  ASSERT_TRUE(t_.Send("\x1b[?1016;1$y"));
  // Pixel 333 across is column 42, 4 pixels in; 170 down is row 11, halfway.
  ASSERT_TRUE(t_.Send("\x1b[<35;333;170M"));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(3, "mouse 332,84 buttons 0"); }, kWait)) << t_.Dump();
  ASSERT_TRUE(t_.Send("\x1b[<0;640;400M"));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(3, "mouse 639,199 buttons 1"); }, kWait)) << t_.Dump();
  ASSERT_TRUE(t_.Send("\x1b[<0;640;400m"));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(3, "buttons 0"); }, kWait)) << t_.Dump();
  Quit();
  EXPECT_NE(out_.find(kPixelsOff, out_.rfind(kPixelsOn)), std::string::npos) << "pixel reports left on";
}

TEST_F(PixelTerminal, ATerminalWithoutThemIsNotAsked) {
  Start();
  ASSERT_TRUE(t_.Send("\x1b[6;16;8t\x1b[?1016;0$y"));
  ASSERT_TRUE(t_.Send(PtyTerminal::SgrMotion(40, 12)));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(3, "mouse 312,88 buttons 0"); }, kWait)) << t_.Dump();
  EXPECT_EQ(out_.find(kPixelsOn), std::string::npos);
  Quit();
}

}  // namespace
}  // namespace pavok::e2e
