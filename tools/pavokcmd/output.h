// SPDX-License-Identifier: MIT
// Where the command's own messages go: the standard output, a file the redirection
// opened, or nowhere (NUL).
#pragma once

#include <string_view>

#include "file_io.h"

namespace pavok::command {

class CommandOutput {
 public:
  static CommandOutput Standard();
  static CommandOutput Discard();
  // Into `file`, which the output then owns.
  static CommandOutput ToFile(UniqueFd file);

  // The text and a line break.
  void Line(std::string_view text) const;
  // The descriptor a child process should write to; -1 when output is discarded.
  int Fd() const { return fd_; }

 private:
  CommandOutput(int fd, UniqueFd owned) : fd_(fd), owned_(std::move(owned)) {}

  int fd_;
  UniqueFd owned_;
};

}  // namespace pavok::command
