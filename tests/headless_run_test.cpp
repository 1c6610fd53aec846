// SPDX-License-Identifier: MIT
// pavokdem without a terminal: input from a file or pipe read as a terminal's
// would be, run to its end, the screen printed; a screen that cannot be written
// is an error.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/posix/child_process.h"
#include "support/demo_texts.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace pavok {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

struct HeadlessCase {
  const char* name;
  std::string input;
  bool mouse;             // PAVOK_MOUSE=1
  const char* output_to;  // nullptr: a file the test reads
  int status;
  std::string_view row_4;    // the printed screen's fourth line
  std::string_view out_has;  // the printed screen holds this
  std::string err_has;
};

TEST(HeadlessRun, PipedInputRunsTheProgramToItsEnd) {
  // clang-format off
  const HeadlessCase cases[] = {
      {"keys, then the end of input on a page", "x\t\t\r", true, nullptr, 0,
       demo_texts::PageTitle(2), demo_texts::kPageReturn, ""},
      {"Esc on the menu: a clean screen", "x\x1b", true, nullptr, 0, "", "", ""},
      {"a lone Esc at the very end of the input is still Esc", "x\t\x1b", true, nullptr, 0, "", "", ""},
      {"without PAVOK_MOUSE: no mouse", "x", false, nullptr, 0, "", demo_texts::kNoMouse, ""},
      {"onto a full disk: status 1 and why", "", false, "/dev/full", 1, "", "",
       "could not write the screen: No space left on device"},
  };
  // clang-format on
  for (const HeadlessCase& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::ScratchFolder folder("pavok-headless");
    const fs::path in = folder.Path("in"), out = folder.Path("out"), err = folder.Path("err");
    std::ofstream(in, std::ios::binary) << c.input;
    if (c.mouse) setenv("PAVOK_MOUSE", "1", 1);
    const int create = O_WRONLY | O_CREAT | O_TRUNC;
    const ChildResult result =
        RunChild({PAVOKDEM_PATH}, {ChildFileAction::Open(STDIN_FILENO, in.string(), O_RDONLY),
                                   ChildFileAction::Open(STDOUT_FILENO, c.output_to ? c.output_to : out.string(),
                                                         c.output_to ? O_WRONLY : create),
                                   ChildFileAction::Open(STDERR_FILENO, err.string(), create)});
    unsetenv("PAVOK_MOUSE");
    const std::string printed = c.output_to ? "" : ReadFile(out);
    const std::string errors = ReadFile(err);

    ASSERT_EQ(result.end, ChildResult::End::kExited) << errors;
    EXPECT_EQ(result.status, c.status) << errors;
    std::istringstream lines(printed);
    std::string line;
    for (int i = 0; i < 4 && std::getline(lines, line);) ++i;
    if (!c.row_4.empty()) {
      EXPECT_EQ(line, c.row_4) << printed;
    }
    if (!c.out_has.empty()) {
      EXPECT_NE(printed.find(c.out_has), std::string::npos) << printed;
    }
    if (c.out_has.empty() && c.row_4.empty() && !c.output_to) {
      EXPECT_EQ(printed, "") << printed;
    }
    if (!c.err_has.empty()) {
      EXPECT_NE(errors.find(c.err_has), std::string::npos) << errors;
    }
  }
}

}  // namespace
}  // namespace pavok
