// SPDX-License-Identifier: MIT
// PavokComRC's values in words: each code the routines give its own text, every
// other 16-bit value the one text for unknown codes, never null.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PAVOKCOM.h"
#include "support/process_state.h"

namespace {

struct TextCase {
  std::int16_t code;
  const char* text;
};

const TextCase kTexts[] = {
    {0, "success"},
    {-1, "no mouse: PavokInt found none or was not called"},
    {1, "parameter 1 out of range"},
    {2, "parameter 2 out of range"},
    {3, "parameter 3 out of range"},
    {4, "parameter 4 out of range"},
    {5, "unknown result code"},
    {-2, "unknown result code"},
    // Codes whose low byte is a known one: the whole value counts.
    {257, "unknown result code"},
    {256, "unknown result code"},
    {-257, "unknown result code"},
    {INT16_MAX, "unknown result code"},
    {INT16_MIN, "unknown result code"},
};

TEST(ResultText, NamesEachCode) {
  for (const TextCase& c : kTexts) {
    const char* text = PavokResultText(c.code);
    ASSERT_NE(text, nullptr) << c.code;
    EXPECT_STREQ(text, c.text) << "code " << c.code;
  }
}

// The text of what a routine just left, and the result code left as it was.
TEST(ResultText, NamesWhatARoutineLeftWithoutChangingIt) {
  PavokLoc(1, 1);  // before PavokInt: no mouse
  ASSERT_EQ(Pavok.PavokComRC, -1);
  EXPECT_STREQ(PavokResultText(Pavok.PavokComRC), "no mouse: PavokInt found none or was not called");
  EXPECT_EQ(Pavok.PavokComRC, -1);
}

}  // namespace
