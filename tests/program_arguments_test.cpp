// SPDX-License-Identifier: MIT
// The command lines of pavokdem and pavokcmd: --version alone is answered, the demo
// refuses any other argument, and the interpreter keeps its /C form.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PAVOKVER.h"
#include "platform/posix/child_process.h"
#include "support/demo_texts.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace pavok {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// Runs the two built programs as child processes and checks how they end and what they print. Each
// test hands a full argument list, program path first, to RunProgram, which sends the child's
// output to files and returns their text with the child's result. The tests then compare exit
// status, output and error text separately, so a message on the wrong stream fails.
struct ProgramRun {
  ChildResult result;
  std::string out;
  std::string err;
};

// Runs `args` with no terminal on input and its output streams in files.
ProgramRun RunProgram(const std::vector<std::string>& args) {
  const testing::ScratchFolder folder("pavok-args");
  const fs::path out = folder.Path("out"), err = folder.Path("err");
  const int create = O_WRONLY | O_CREAT | O_TRUNC;
  ProgramRun run;
  // /dev/null gives end of file at once, so a child that reads its input can't wait for a key.
  run.result = RunChild(args, {ChildFileAction::Open(STDIN_FILENO, "/dev/null", O_RDONLY),
                               ChildFileAction::Open(STDOUT_FILENO, out.string(), create),
                               ChildFileAction::Open(STDERR_FILENO, err.string(), create)});
  // Read only after RunChild has reported how the child ended; earlier the files could be
  // incomplete.
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

TEST(ProgramArguments, VersionAndRefusals) {
  const std::string demo_usage = "usage: pavokdem [--version]\n";
  const std::string cmd_usage = "usage: pavokcmd /C <command line>\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
  };
  // Refused command lines exit with 2 and print usage on the error stream only. After /C,
  // --version is a command to run: status 1, with the message on standard output.
  const Case cases[] = {
      {"demo version", {PAVOKDEM_PATH, "--version"}, 0, "pavokdem " PAVOK_VERSION_STRING "\n", ""},
      {"demo help", {PAVOKDEM_PATH, "--help"}, 2, "", demo_usage},
      {"demo short option", {PAVOKDEM_PATH, "-v"}, 2, "", demo_usage},
      {"demo version and more", {PAVOKDEM_PATH, "--version", "x"}, 2, "", demo_usage},
      {"demo empty argument", {PAVOKDEM_PATH, ""}, 2, "", demo_usage},
      {"demo interpreter switch", {PAVOKDEM_PATH, "/C"}, 2, "", demo_usage},
      {"interpreter version", {PAVOKCMD_PATH, "--version"}, 0, "pavokcmd " PAVOK_VERSION_STRING "\n", ""},
      {"interpreter version and more", {PAVOKCMD_PATH, "--version", "/C"}, 2, "", cmd_usage},
      {"interpreter nothing", {PAVOKCMD_PATH}, 2, "", cmd_usage},
      {"interpreter line --version", {PAVOKCMD_PATH, "/C", "--version"}, 1, "Bad command or file name\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run = RunProgram(c.args);
    // The status is compared only for a child that exited; any other end stops the whole test,
    // skipping the remaining cases.
    ASSERT_EQ(run.result.end, ChildResult::End::kExited);
    EXPECT_EQ(run.result.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// Without arguments the demo still runs: with no terminal it reports no mouse.
TEST(ProgramArguments, DemoWithoutArgumentsRuns) {
  ProgramRun run = RunProgram({PAVOKDEM_PATH});
  ASSERT_EQ(run.result.end, ChildResult::End::kExited);
  EXPECT_EQ(run.result.status, 0);
  // A substring search, since the demo may print other text around this message.
  EXPECT_NE(run.out.find(demo_texts::kNoMouse), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace pavok
