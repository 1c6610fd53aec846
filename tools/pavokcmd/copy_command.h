// SPDX-License-Identifier: MIT
// COPY <source> [<destination>]: a file to a file, a folder, the printer or NUL.
#pragma once

#include <string>
#include <vector>

#include "output.h"

namespace pavok::command {

// `args` are the words after COPY. Returns the exit status: 0 when the file was
// copied, 1 otherwise. Messages go to `output`.
int RunCopy(const std::vector<std::string>& args, const CommandOutput& output);

// A file COPY reads or writes, by the path it uses.
struct TouchedFile {
  std::string path;
  bool printer = false;  // the printer file, which is only ever added to
};

// The files COPY with these words would read or write: the source, and the file
// the copy lands in (the file named, one in the folder named, or the printer file).
std::vector<TouchedFile> FilesOfCopy(const std::vector<std::string>& args);

}  // namespace pavok::command
