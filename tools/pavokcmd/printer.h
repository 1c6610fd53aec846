// SPDX-License-Identifier: MIT
// The printer device. PAVOKCMD_PRINTER, when set, names a file that takes the
// printout at its end; otherwise the system's spooler gets it through lp.
#pragma once

#include <optional>
#include <string>

#include "file_io.h"
#include "output.h"

namespace pavok::command {

// What the interpreter says when the printer takes nothing.
constexpr const char* kPrinterFault = "Write fault error writing device PRN";

// The file PAVOKCMD_PRINTER names, when it names one.
std::optional<std::string> PrinterFile();

// Prints the opened file `source`, which the command line called `name`. True when
// the printer took it. lp's own messages go to the command's output.
bool PrintFile(const std::string& name, const SourceFile& source, const CommandOutput& output);

// Gives lp what `fd` holds, from its start, to print; lp's own messages go to the
// standard output and error. True when lp took it.
bool SpoolText(int fd);

}  // namespace pavok::command
