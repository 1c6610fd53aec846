// SPDX-License-Identifier: MIT
// Where a line's '>' or '>>' sends the command's own output, opened before the
// command runs, as the line is read: a file (created, emptied or added to), NUL,
// or the printer. The printer file takes the output at its end as it comes; lp
// gets it as one printout when the command is done.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "copy_command.h"
#include "output.h"

namespace pavok::command {

class Redirection {
 public:
  // The redirection of `parsed` (the standard output when it has none), for a
  // command that reads or writes `files`. One that leads to any of those files is
  // refused before anything is opened, as is one onto something not a file.
  static Redirection Open(const ParsedLine& parsed, const std::vector<TouchedFile>& files);

  // Why the redirection was refused, for the standard output; empty when it is open.
  const std::string& Refusal() const { return refusal_; }
  const CommandOutput& Output() const { return *output_; }
  // Prints what was kept for lp. False when lp would not take it.
  bool Finish() const;

 private:
  static Redirection Refused(std::string why);
  static Redirection ToFile(const std::string& target, bool append, const std::vector<TouchedFile>& files);
  static Redirection ToPrinter(const std::vector<TouchedFile>& files);

  std::optional<CommandOutput> output_;
  bool spool_ = false;
  std::string refusal_;
};

}  // namespace pavok::command
