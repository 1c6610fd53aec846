#include "platform/runtime/system.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime/console_calls.h"
#include "platform/runtime/host.h"
#include "platform/runtime/platform_state.h"

extern char** environ;

namespace pavok {
namespace {

std::string ExecutableDirectory() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string exe(path, static_cast<std::size_t>(n));
  auto slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

// Starts `argv` and waits for it; returns 0 or the errno of a failed start.
int SpawnAndWait(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The child gets Ctrl-C and Ctrl-\ as signals again, while this program ignores
  // them until the child is done.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const bool has_path = args[0].find('/') != std::string::npos;
  int error = has_path ? posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ)
                       : posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (error != 0) return error;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return 0;
}

}  // namespace

void SetDefaultInterpreter(std::string path) { Platform().default_interpreter = std::move(path); }

std::string DefaultInterpreter() {
  const std::string& chosen = Platform().default_interpreter;
  return chosen.empty() ? ExecutableDirectory() + "/pavokcmd" : chosen;
}

void RunCommand(std::string_view line) {
  const char* comspec = std::getenv("COMSPEC");
  std::string interpreter = comspec && *comspec ? comspec : DefaultInterpreter();
  Host* host = CurrentHost();
  if (host) host->Suspend();
  int error = SpawnAndWait({interpreter, "/C", std::string(line)});
  if (host) host->Resume();
  if (error == ENOMEM || error == EAGAIN) FatalStop(7);
  if (error != 0) FatalStop(5);
}

std::string_view FatalMessage(int code) {
  switch (code) {
    case 5: return "Illegal function call";
    case 7: return "Out of memory";
    default: return "Unprintable error";
  }
}

std::vector<std::string> FatalReportPieces(int code) {
  // The address names the error: segment 0000, the code as the offset.
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", 0u, static_cast<unsigned>(code) & 0xFFFFu);
  return {"\r", std::string(FatalMessage(code)), " in ", "module ", "PAVOKDEM", " at address ", address, "\r"};
}

std::string FatalReport(int code) {
  std::string report;
  for (const auto& piece : FatalReportPieces(code)) report += piece;
  return report;
}

void EndProgram() {
  if (Host* host = CurrentHost()) host->End();
  LeaveProgram(0);
}

void FatalStop(int code) {
  // Written piece by piece, each by the console's rules, as the runtime printed it.
  for (const auto& piece : FatalReportPieces(code)) Write(piece);
  Host* host = CurrentHost();
  if (host && host->Interactive()) {
    Write("\r");
    Write("Hit any key to return to system");
    PollPoint();
    host->Pause(300);
    host->DiscardInput();
    while (PollKey().empty()) {
    }
    Write("\r");
  }
  EndProgram();
}

void SetExitHandler(ExitHandler handler) { Platform().exit_handler = handler; }

void LeaveProgram(int status) {
  if (ExitHandler handler = Platform().exit_handler) handler(status);
  std::exit(status);
}

}  // namespace pavok
