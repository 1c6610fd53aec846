#include "printer.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace pavok::command {
namespace {

bool AppendToFile(const std::string& path, const SourceFile& source) {
  // Printing the printer file onto itself would never reach an end.
  if (IsSameFile(path, source)) return false;
  UniqueFd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666));
  return out.Valid() && CopyBytes(source.fd.Get(), out.Get());
}

// posix_spawn's file actions as an owned object.
class FileActions {
 public:
  FileActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
  ~FileActions() {
    if (ok_) ::posix_spawn_file_actions_destroy(&actions_);
  }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  bool Open(int fd, const char* path, int flags) {
    return ok_ && ::posix_spawn_file_actions_addopen(&actions_, fd, path, flags, 0) == 0;
  }
  bool Dup(int from, int to) {
    return ok_ && ::posix_spawn_file_actions_adddup2(&actions_, from, to) == 0;
  }
  const posix_spawn_file_actions_t* Get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
  bool ok_ = false;
};

// Runs `lp -s -- name` with an argument list, so the name reaches lp as it is,
// and waits for it. lp reads nothing from the terminal; what it says goes to the
// command's output, both streams, so "> NUL" keeps it quiet.
bool SpoolFile(const std::string& name, const CommandOutput& output) {
  FileActions actions;
  bool ready = actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
  if (output.Fd() < 0) {
    ready = ready && actions.Open(STDOUT_FILENO, "/dev/null", O_WRONLY);
  } else {
    ready = ready && actions.Dup(output.Fd(), STDOUT_FILENO);
  }
  ready = ready && actions.Dup(STDOUT_FILENO, STDERR_FILENO);
  if (!ready) return false;

  std::string program = "lp";
  std::string quiet = "-s";
  std::string end_of_options = "--";
  std::string file = name;
  std::vector<char*> argv = {program.data(), quiet.data(), end_of_options.data(), file.data(),
                             nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, "lp", actions.Get(), nullptr, argv.data(), environ) != 0) {
    return false;  // no spooler on this system
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool PrintFile(const std::string& name, const SourceFile& source, const CommandOutput& output) {
  const char* printer_file = std::getenv("PAVOKCMD_PRINTER");
  if (printer_file != nullptr && *printer_file != '\0') return AppendToFile(printer_file, source);
  return SpoolFile(name, output);
}

}  // namespace pavok::command
