// SPDX-License-Identifier: MIT
#include "output.h"

#include <unistd.h>

#include <string>

#include "platform/posix/write_all.h"

namespace pavok::command {

CommandOutput CommandOutput::Standard() { return CommandOutput(STDOUT_FILENO, UniqueFd()); }

CommandOutput CommandOutput::Discard() { return CommandOutput(-1, UniqueFd()); }

CommandOutput CommandOutput::ToFile(UniqueFd file) {
  int raw = file.Get();
  return CommandOutput(raw, std::move(file));
}

void CommandOutput::Line(std::string_view text) const {
  if (fd_ < 0) return;
  std::string line(text);
  line += '\n';
  // A message that cannot be written is lost, as on a full disk; the command goes on.
  (void)pavok::WriteAll(fd_, line.data(), line.size());
}

}  // namespace pavok::command
