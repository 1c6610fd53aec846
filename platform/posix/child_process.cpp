// SPDX-License-Identifier: MIT
#include "platform/posix/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

extern char** environ;

namespace pavok {
namespace {

// What the child gets at the default action; see RunChild.
constexpr int kChildDefaultSignals[] = {SIGINT, SIGQUIT, SIGCHLD, SIGPIPE, SIGXFSZ};

// posix_spawn's attributes and file actions as owned objects; `error` holds the first
// failure in setting them up.
class SpawnSetup {
 public:
  SpawnSetup() {
    error_ = ::posix_spawnattr_init(&attr_);
    if (error_ == 0) {
      attr_ready_ = true;
      error_ = ::posix_spawn_file_actions_init(&actions_);
      actions_ready_ = error_ == 0;
    }
  }
  ~SpawnSetup() {
    if (actions_ready_) ::posix_spawn_file_actions_destroy(&actions_);
    if (attr_ready_) ::posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  void Signals() {
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : kChildDefaultSignals) sigaddset(&defaults, sig);
    sigset_t none;
    sigemptyset(&none);
    Check(::posix_spawnattr_setsigdefault(&attr_, &defaults));
    Check(::posix_spawnattr_setsigmask(&attr_, &none));
    Check(::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
  }
  void Files(const std::vector<ChildFileAction>& files) {
    for (const ChildFileAction& f : files) {
      if (f.kind == ChildFileAction::Kind::kOpen) {
        Check(::posix_spawn_file_actions_addopen(&actions_, f.fd, f.path.c_str(), f.flags, 0666));
      } else {
        Check(::posix_spawn_file_actions_adddup2(&actions_, f.from, f.fd));
      }
    }
  }

  int Error() const { return error_; }
  const posix_spawnattr_t* Attr() const { return &attr_; }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  void Check(int result) {
    if (error_ == 0) error_ = result;
  }

  posix_spawnattr_t attr_{};
  posix_spawn_file_actions_t actions_{};
  bool attr_ready_ = false;
  bool actions_ready_ = false;
  int error_ = 0;
};

// With SIGCHLD ignored, or SA_NOCLDWAIT set, the system discards a child's status at
// its end and waitpid fails with ECHILD. While any child of RunChild runs, SIGCHLD is
// therefore at its default (a handler keeps its place, without SA_NOCLDWAIT); the
// last one to end puts the caller's setting back and reaps any child that ended
// meanwhile, as the system would have done under that setting.
std::mutex child_status_mutex;
int child_status_holders = 0;
struct sigaction caller_sigchld {};
bool caller_discards = false;

class ChildStatusKept {
 public:
  ChildStatusKept() {
    std::lock_guard<std::mutex> lock(child_status_mutex);
    if (child_status_holders++ > 0) return;
    ::sigaction(SIGCHLD, nullptr, &caller_sigchld);
    const bool ignored = !(caller_sigchld.sa_flags & SA_SIGINFO) && caller_sigchld.sa_handler == SIG_IGN;
    caller_discards = ignored || (caller_sigchld.sa_flags & SA_NOCLDWAIT);
    if (!caller_discards) return;
    struct sigaction kept = caller_sigchld;
    kept.sa_flags &= ~SA_NOCLDWAIT;
    if (ignored) kept.sa_handler = SIG_DFL;
    ::sigaction(SIGCHLD, &kept, nullptr);
  }
  ~ChildStatusKept() {
    std::lock_guard<std::mutex> lock(child_status_mutex);
    if (--child_status_holders > 0 || !caller_discards) return;
    ::sigaction(SIGCHLD, &caller_sigchld, nullptr);
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
  }
  ChildStatusKept(const ChildStatusKept&) = delete;
  ChildStatusKept& operator=(const ChildStatusKept&) = delete;
};

}  // namespace

ChildFileAction ChildFileAction::Open(int fd, std::string path, int flags) {
  ChildFileAction action;
  action.kind = Kind::kOpen;
  action.fd = fd;
  action.path = std::move(path);
  action.flags = flags;
  return action;
}

ChildFileAction ChildFileAction::Dup(int from, int fd) {
  ChildFileAction action;
  action.kind = Kind::kDup;
  action.fd = fd;
  action.from = from;
  return action;
}

ChildResult RunChild(const std::vector<std::string>& args, const std::vector<ChildFileAction>& files) {
  ChildResult result;
  if (args.empty()) {
    result.error = EINVAL;
    return result;
  }
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  SpawnSetup setup;
  setup.Signals();
  setup.Files(files);
  if (setup.Error() != 0) {
    result.error = setup.Error();
    return result;
  }

  // Set before the start: a child that ends at once must still leave its status.
  ChildStatusKept kept;
  pid_t pid = 0;
  const bool has_path = args[0].find('/') != std::string::npos;
  auto spawn = has_path ? ::posix_spawn : ::posix_spawnp;
  int error = spawn(&pid, argv[0], setup.Actions(), setup.Attr(), argv.data(), environ);
  if (error != 0) {
    result.error = error;
    return result;
  }
  int status = 0;
  pid_t waited;
  while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (waited < 0) {
    result.end = ChildResult::End::kLost;
    result.error = errno;
  } else if (WIFEXITED(status)) {
    result.end = ChildResult::End::kExited;
    result.status = WEXITSTATUS(status);
  } else {
    result.end = ChildResult::End::kKilled;
    result.status = WTERMSIG(status);
  }
  return result;
}

}  // namespace pavok
