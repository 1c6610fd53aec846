// SPDX-License-Identifier: MIT
// pavokcmd: the command interpreter that programs start as "pavokcmd /C <line>".
// It knows COPY, with output redirection, and runs no shell.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "PAVOKVER.h"
#include "command_line.h"
#include "copy_command.h"
#include "output.h"
#include "printer.h"
#include "redirection.h"

namespace {

namespace cmd = pavok::command;

int RunLine(const std::string& line) {
  cmd::ParsedLine parsed = cmd::ParseLine(line);
  if (parsed.syntax_error) {
    cmd::CommandOutput::Standard().Line("Syntax error");
    return 1;
  }
  const bool copy = !parsed.words.empty() && cmd::SameKeyword(parsed.words.front(), "COPY");
  std::vector<std::string> args;
  if (copy) args.assign(parsed.words.begin() + 1, parsed.words.end());

  // The redirection is opened before the command runs, as the line is read.
  std::vector<cmd::TouchedFile> files;
  if (copy) files = cmd::FilesOfCopy(args);
  cmd::Redirection redirection = cmd::Redirection::Open(parsed, files);
  if (!redirection.Refusal().empty()) {
    cmd::CommandOutput::Standard().Line(redirection.Refusal());
    return 1;
  }

  int status = 0;
  if (copy) {
    status = cmd::RunCopy(args, redirection.Output());
  } else if (!parsed.words.empty()) {
    redirection.Output().Line("Bad command or file name");
    status = 1;
  }
  if (!redirection.Finish()) {
    cmd::CommandOutput::Standard().Line(cmd::kPrinterFault);
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("pavokcmd %s\n", PAVOK_VERSION_STRING);
    return 0;
  }
  std::optional<std::string> line = cmd::LineOfArguments(args);
  if (!line) {
    std::fputs("usage: pavokcmd /C <command line>\n", stderr);
    return 2;
  }
  return RunLine(*line);
}
