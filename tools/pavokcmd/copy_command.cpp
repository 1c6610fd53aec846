#include "copy_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "command_line.h"
#include "file_io.h"
#include "printer.h"

namespace pavok::command {
namespace {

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

// A folder as the destination takes the file under its own name.
std::string FileDestination(const std::string& destination, const std::string& source) {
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

int CopyToFile(const std::string& source_name, const SourceFile& source,
               const std::string& destination, const CommandOutput& output) {
  std::string path = FileDestination(destination, source_name);
  // Opening the destination empties it, which would destroy the source first.
  if (IsSameFile(path, source)) return Failed(output, "File cannot be copied onto itself");
  UniqueFd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
  if (!out.Valid()) return Failed(output, "File creation error - " + destination);
  if (!CopyBytes(source.fd.Get(), out.Get()) || ::close(out.Release()) != 0) {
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
  std::optional<SourceFile> source = OpenSource(source_name);
  if (!source) return Failed(output, "File not found - " + source_name);

  // With no destination the file comes to the current folder.
  const std::string destination = args.size() == 2 ? args[1] : ".";
  switch (DeviceOf(destination)) {
    case Device::kNull:
      break;
    case Device::kPrinter:
      if (!PrintFile(source_name, *source, output)) {
        return Failed(output, "Write fault error writing device PRN");
      }
      break;
    case Device::kFile:
      return CopyToFile(source_name, *source, destination, output);
  }
  output.Line(kCopiedOne);
  return 0;
}

}  // namespace pavok::command
