// pavokcmd: the command interpreter that programs start as "pavokcmd /C <line>".
// It knows COPY, with output redirection, and runs no shell.
#include <cstdio>
#include <string>

#include "command_line.h"
#include "copy_command.h"
#include "output.h"

namespace {

using pavok::command::CommandOutput;
using pavok::command::RedirectMode;

int RunLine(const std::string& line) {
  pavok::command::ParsedLine parsed = pavok::command::ParseLine(line);
  if (parsed.syntax_error) {
    CommandOutput::Standard().Line("Syntax error");
    return 1;
  }

  // The redirection is opened before the command runs, as the line is read.
  std::optional<CommandOutput> output = CommandOutput::Standard();
  if (parsed.redirect != RedirectMode::kNone) {
    if (pavok::command::DeviceOf(parsed.redirect_target) == pavok::command::Device::kNull) {
      output = CommandOutput::Discard();
    } else {
      output = CommandOutput::OpenFile(parsed.redirect_target,
                                       parsed.redirect == RedirectMode::kAppend);
      if (!output) {
        CommandOutput::Standard().Line("File creation error - " + parsed.redirect_target);
        return 1;
      }
    }
  }

  if (parsed.words.empty()) return 0;
  if (pavok::command::SameKeyword(parsed.words.front(), "COPY")) {
    parsed.words.erase(parsed.words.begin());
    return pavok::command::RunCopy(parsed.words, *output);
  }
  output->Line("Bad command or file name");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string option = argc > 1 ? argv[1] : "";
  if (option != "/C" && option != "/c") {
    std::fputs("usage: pavokcmd /C <command line>\n", stderr);
    return 2;
  }
  // The line may arrive as one argument or as several words.
  std::string line;
  for (int i = 2; i < argc; ++i) {
    if (i > 2) line += ' ';
    line += argv[i];
  }
  return RunLine(line);
}
