// The printer device. PAVOKCMD_PRINTER, when set, names a file that takes the
// printout at its end; otherwise the system's spooler gets the file through lp.
#pragma once

#include <string>

#include "file_io.h"
#include "output.h"

namespace pavok::command {

// Prints the opened file `source`, which the command line called `name`. True when
// the printer took it. lp's own messages go to the command's output.
bool PrintFile(const std::string& name, const SourceFile& source, const CommandOutput& output);

}  // namespace pavok::command
