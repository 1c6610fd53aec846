// SPDX-License-Identifier: MIT
#include "printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/posix/child_process.h"

namespace pavok::command {
namespace {

// Printing the printer file onto itself would never reach an end.
bool AppendToFile(const std::string& path, const SourceFile& source) {
  OutputFile out = OpenOutput(path, /*append=*/true, &source);
  return out.fd.Valid() && CopyBytes(source.fd.Get(), out.fd.Get());
}

// Runs `lp -s -- name` with an argument list, so the name reaches lp as it is,
// and waits for it. lp reads nothing from the terminal; what it says goes to the
// command's output, both streams, so "> NUL" keeps it quiet.
bool SpoolFile(const std::string& name, const CommandOutput& output) {
  std::vector<ChildFileAction> files = {ChildFileAction::Open(STDIN_FILENO, "/dev/null", O_RDONLY)};
  if (output.Fd() < 0) {
    files.push_back(ChildFileAction::Open(STDOUT_FILENO, "/dev/null", O_WRONLY));
  } else {
    files.push_back(ChildFileAction::Dup(output.Fd(), STDOUT_FILENO));
  }
  files.push_back(ChildFileAction::Dup(STDOUT_FILENO, STDERR_FILENO));
  return RunChild({"lp", "-s", "--", name}, files).Succeeded();
}

}  // namespace

std::optional<std::string> PrinterFile() {
  const char* printer_file = std::getenv("PAVOKCMD_PRINTER");
  if (printer_file == nullptr || *printer_file == '\0') return std::nullopt;
  return std::string(printer_file);
}

bool PrintFile(const std::string& name, const SourceFile& source, const CommandOutput& output) {
  if (std::optional<std::string> printer_file = PrinterFile()) {
    return AppendToFile(*printer_file, source);
  }
  return SpoolFile(name, output);
}

bool SpoolText(int fd) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return false;
  return RunChild({"lp", "-s"}, {ChildFileAction::Dup(fd, STDIN_FILENO)}).Succeeded();
}

}  // namespace pavok::command
