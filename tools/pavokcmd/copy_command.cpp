// SPDX-License-Identifier: MIT
#include "copy_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "command_line.h"
#include "file_io.h"
#include "printer.h"

namespace pavok::command {
namespace {

// Carries out COPY and separately lists the files it would touch, so that a redirection can be
// checked against them before the copy starts. RunCopy opens the source, sorts the destination by
// device, then discards, prints or hands it to CopyToFile. FilesOfCopy works out the destination
// with the same helpers, and the two must keep agreeing on the path. Failures after the argument
// check end with the zero count and status 1.
constexpr const char* kCopiedOne = "        1 file(s) copied";
constexpr const char* kCopiedNone = "        0 file(s) copied";

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// With no destination the file comes to the current folder.
std::string DestinationOf(const std::vector<std::string>& args) { return args.size() == 2 ? args[1] : "."; }

// A folder as the destination takes the file under its own name.
std::string FileDestination(const std::string& destination, const std::string& source) {
  // A name nothing stands under yet counts as a file to create. With a folder `out`, copying
  // `a/b.txt` to `out` or `out/` gives `out/b.txt`; an empty name fails stat, so back() never sees
  // one.
  if (!IsDirectory(destination)) return destination;
  std::string path = destination;
  if (path.back() != '/') path += '/';
  return path + BaseName(source);
}

int Failed(const CommandOutput& output, const std::string& message) {
  output.Line(message);
  output.Line(kCopiedNone);
  return 1;
}

int CopyToFile(const std::string& source_name, const SourceFile& source, const std::string& destination,
               const CommandOutput& output) {
  std::string path = FileDestination(destination, source_name);
  // Emptying the destination would destroy the source first.
  OutputFile out = OpenOutput(path, /*append=*/false, &source);
  switch (out.error) {
    case OutputError::kNone: break;
    case OutputError::kIsSource: return Failed(output, "File cannot be copied onto itself");
    case OutputError::kNotAFile: return Failed(output, "Not a file - " + path);
    case OutputError::kCannotOpen: return Failed(output, "File creation error - " + destination);
  }
  // Closing is checked because some file systems report a failed write only then. Release gives
  // the descriptor up, so the destructor does not close it again.
  if (!CopyBytes(source.fd.Get(), out.fd.Get()) || ::close(out.fd.Release()) != 0) {
    return Failed(output, "Write fault error writing " + destination);
  }
  output.Line(kCopiedOne);
  return 0;
}

}  // namespace

int RunCopy(const std::vector<std::string>& args, const CommandOutput& output) {
  if (args.empty() || args.size() > 2) {
    output.Line("Invalid number of parameters");
    return 1;
  }
  const std::string& source_name = args[0];
  // Opened before the destination is looked at, so a missing source fails even for NUL and leaves
  // the destination untouched.
  std::optional<SourceFile> source = OpenSource(source_name);
  if (!source) return Failed(output, "File not found - " + source_name);

  const std::string destination = DestinationOf(args);
  switch (DeviceOf(destination)) {
    case Device::kNull: break;
    case Device::kPrinter:
      if (!PrintFile(source_name, *source, output)) {
        return Failed(output, kPrinterFault);
      }
      break;
    case Device::kFile: return CopyToFile(source_name, *source, destination, output);
  }
  output.Line(kCopiedOne);
  return 0;
}

std::vector<TouchedFile> FilesOfCopy(const std::vector<std::string>& args) {
  // RunCopy opens nothing for these word counts, so there is nothing to list.
  if (args.empty() || args.size() > 2) return {};
  std::vector<TouchedFile> files = {{args[0]}};
  const std::string destination = DestinationOf(args);
  switch (DeviceOf(destination)) {
    case Device::kNull: break;
    case Device::kPrinter:
      // Without a printer file the copy goes to lp, and only the source is listed.
      if (std::optional<std::string> printer_file = PrinterFile()) {
        files.push_back({*printer_file, true});
      }
      break;
    case Device::kFile: files.push_back({FileDestination(destination, args[0])}); break;
  }
  return files;
}

}  // namespace pavok::command
