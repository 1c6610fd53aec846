// SPDX-License-Identifier: MIT
#include "platform/runtime/system.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/child_process.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/host.h"
#include "platform/runtime/platform_state.h"

namespace pavok {
namespace {

std::string ExecutableDirectory() {
  char path[4096];
  // readlink adds no terminating zero, so the string is built from the length it returns.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string exe(path, static_cast<std::size_t>(n));
  auto slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace

void SetDefaultInterpreter(std::string path) { Platform().default_interpreter = std::move(path); }

std::string DefaultInterpreter() {
  // An empty path, also one set on purpose, selects the bundled interpreter.
  const std::string& chosen = Platform().default_interpreter;
  return chosen.empty() ? ExecutableDirectory() + "/pavokcmd" : chosen;
}

void RunCommand(std::string_view line) {
  const char* comspec = std::getenv("COMSPEC");
  // A COMSPEC that is set but empty counts as unset.
  std::string interpreter = comspec && *comspec ? comspec : DefaultInterpreter();
  Host* host = CurrentHost();
  if (host) host->Suspend();
  ChildResult result = RunChild({interpreter, "/C", std::string(line)});
  // Resumed before the result is looked at, so that FatalStop() below writes and waits for its key
  // with the host active again.
  if (host) host->Resume();
  if (result.end != ChildResult::End::kNotStarted) return;
  if (result.error == ENOMEM || result.error == EAGAIN) FatalStop(7);
  FatalStop(5);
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
  // Code 7 gives "0000:0007"; the mask keeps the offset to four digits, so the text always fits
  // the buffer.
  std::snprintf(address, sizeof address, "%04X:%04X", 0u, static_cast<unsigned>(code) & 0xFFFFu);
  return {"\r", std::string(FatalMessage(code)), " in ", "module ", "PAVOKDEM", " at address ", address, "\r"};
}

std::string FatalReport(int code) {
  std::string report;
  for (const auto& piece : FatalReportPieces(code)) report += piece;
  return report;
}

void EndProgram() {
  Host* host = CurrentHost();
  // The host is ended explicitly and its result checked here, while a failure can still change the
  // exit status; without a host the status is 0.
  if (host && !host->End()) {
    // The screen was the program's answer: a lost one is no success.
    const int error = errno;
    std::fprintf(stderr, "%s: could not write the screen: %s\n", program_invocation_short_name, std::strerror(error));
    LeaveProgram(1);
  }
  LeaveProgram(0);
}

void FatalStop(int code) {
  // Written piece by piece, each by the console's rules, as the runtime printed it.
  for (const auto& piece : FatalReportPieces(code)) Write(piece);
  Host* host = CurrentHost();
  if (host && host->Interactive()) {
    Write("\r");
    Write("Hit any key to return to system");
    // Gives the host a chance to show the prompt before the pause, which only sleeps.
    PollPoint();
    host->Pause(300);
    // Keys typed before the prompt or during the pause are dropped, so they cannot dismiss the
    // report unread.
    host->DiscardInput();
    while (PollKey().empty()) {
    }
    Write("\r");
  }
  // A fatal stop therefore also exits with status 0, unless the screen could not be written.
  EndProgram();
}

void SetExitHandler(ExitHandler handler) { Platform().exit_handler = handler; }

void LeaveProgram(int status) {
  // A handler that returns falls through to std::exit, so control never comes back to the caller;
  // one that throws leaves by its exception.
  if (ExitHandler handler = Platform().exit_handler) handler(status);
  std::exit(status);
}

}  // namespace pavok
