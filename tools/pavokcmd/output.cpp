#include "output.h"

#include <fcntl.h>
#include <unistd.h>

namespace pavok::command {

CommandOutput CommandOutput::Standard() { return CommandOutput(STDOUT_FILENO, UniqueFd()); }

CommandOutput CommandOutput::Discard() { return CommandOutput(-1, UniqueFd()); }

std::optional<CommandOutput> CommandOutput::OpenFile(const std::string& path, bool append) {
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : O_TRUNC);
  UniqueFd fd(::open(path.c_str(), flags, 0666));
  if (!fd.Valid()) return std::nullopt;
  int raw = fd.Get();
  return CommandOutput(raw, std::move(fd));
}

void CommandOutput::Line(std::string_view text) const {
  if (fd_ < 0) return;
  std::string line(text);
  line += '\n';
  // A message that cannot be written is lost, as on a full disk; the command goes on.
  (void)WriteAll(fd_, line);
}

}  // namespace pavok::command
