// COPY <source> [<destination>]: a file to a file, a folder, the printer or NUL.
#pragma once

#include <string>
#include <vector>

#include "output.h"

namespace pavok::command {

// `args` are the words after COPY. Returns the exit status: 0 when the file was
// copied, 1 otherwise. Messages go to `output`.
int RunCopy(const std::vector<std::string>& args, const CommandOutput& output);

}  // namespace pavok::command
