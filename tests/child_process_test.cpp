// SPDX-License-Identifier: MIT
// Starting programs and seeing how they ended, whatever this process does with its
// own signals.
#include "platform/posix/child_process.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pavok {
namespace {

namespace fs = std::filesystem;
using End = ChildResult::End;

using testing::ReadFile;
using testing::ScratchFolder;

// A signal's disposition set for the length of a test, then put back.
class ScopedDisposition {
 public:
  ScopedDisposition(int sig, const struct sigaction& action) : sig_(sig) { ::sigaction(sig, &action, &saved_); }
  ~ScopedDisposition() { ::sigaction(sig_, &saved_, nullptr); }
  ScopedDisposition(const ScopedDisposition&) = delete;
  ScopedDisposition& operator=(const ScopedDisposition&) = delete;

 private:
  int sig_;
  struct sigaction saved_ {};
};

struct sigaction Action(void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  return action;
}

void Nothing(int) {}

// The signal mask for the length of a test, then put back.
class ScopedMask {
 public:
  ScopedMask(int how, const std::vector<int>& signals) {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : signals) sigaddset(&set, sig);
    ::sigprocmask(how, &set, &saved_);
  }
  ~ScopedMask() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  ScopedMask(const ScopedMask&) = delete;
  ScopedMask& operator=(const ScopedMask&) = delete;

 private:
  sigset_t saved_;
};

// Each way a child can end, seen the same whether this process leaves SIGCHLD at its
// default, ignores it, or has a handler with SA_NOCLDWAIT; and the setting is this
// process's own again afterwards.
TEST(RunChildTest, SeesEveryEndUnderEveryChildSignalSetting) {
  struct Setting {
    const char* name;
    struct sigaction action;
  };
  const Setting settings[] = {
      {"default", Action(SIG_DFL)},
      {"ignored", Action(SIG_IGN)},
      {"no child wait", Action(Nothing, SA_NOCLDWAIT | SA_RESTART)},
  };
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<ChildFileAction> files;
    End end;
    int error;
    int status;
  };
  // clang-format off
  const Case cases[] = {
      {"success", {"true"}, {}, End::kExited, 0, 0},
      {"exit status", {"/bin/sh", "-c", "exit 3"}, {}, End::kExited, 0, 3},
      {"killed", {"/bin/sh", "-c", "kill -TERM $$"}, {}, End::kKilled, 0, SIGTERM},
      {"no such program", {"/nonexistent/program"}, {}, End::kNotStarted, ENOENT, 0},
      {"not on PATH", {"pavok-no-such-program"}, {}, End::kNotStarted, ENOENT, 0},
      {"input missing", {"true"},
       {ChildFileAction::Open(STDIN_FILENO, "/nonexistent/in", O_RDONLY)}, End::kNotStarted, ENOENT, 0},
      {"no program", {}, {}, End::kNotStarted, EINVAL, 0},
  };
  // clang-format on
  for (const Setting& setting : settings) {
    ScopedDisposition chld(SIGCHLD, setting.action);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(setting.name) + ": " + c.name);
      ChildResult result = RunChild(c.args, c.files);
      EXPECT_EQ(result.end, c.end);
      EXPECT_EQ(result.error, c.error);
      EXPECT_EQ(result.status, c.status);
      EXPECT_EQ(result.Succeeded(), c.end == End::kExited && c.status == 0);

      struct sigaction now {};
      ::sigaction(SIGCHLD, nullptr, &now);
      EXPECT_EQ(now.sa_handler, setting.action.sa_handler);
      EXPECT_EQ(now.sa_flags & (SA_NOCLDWAIT | SA_RESTART | SA_SIGINFO), setting.action.sa_flags);
    }
  }
}

// Under an ignored SIGCHLD the system reaps every child at its end. Another child
// of this process that ends while RunChild waits is reaped as well, not left behind.
TEST(RunChildTest, OtherChildrenAreStillReapedUnderAnIgnoredSigchld) {
  ScopedDisposition chld(SIGCHLD, Action(SIG_IGN));
  pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) ::_exit(0);
  ChildResult result = RunChild({"/bin/sh", "-c", "sleep 0.2"});
  EXPECT_TRUE(result.Succeeded());
  errno = 0;
  EXPECT_EQ(::waitpid(other, nullptr, WNOHANG), -1) << "left as a zombie";
  EXPECT_EQ(errno, ECHILD);
}

// One line of /proc/<pid>/status as a signal set: bit n-1 for signal n.
std::uint64_t StatusMask(const std::string& status, const std::string& field) {
  size_t at = status.find("\n" + field + ":\t");
  if (at == std::string::npos) return ~std::uint64_t{0};
  return std::strtoull(status.c_str() + at + field.size() + 3, nullptr, 16);
}

bool Has(std::uint64_t mask, int sig) { return (mask >> (sig - 1)) & 1; }

// The child starts as a program expects to: the signals a caller commonly ignores or
// blocks for itself are at their defaults and unblocked, while an ignored SIGHUP
// (nohup) is passed on.
TEST(RunChildTest, ChildStartsWithDefaultSignals) {
  ScratchFolder scratch("pavok-child");
  const std::vector<int> reset = {SIGINT, SIGQUIT, SIGCHLD, SIGPIPE, SIGXFSZ};
  std::vector<std::unique_ptr<ScopedDisposition>> ignored;
  ignored.reserve(reset.size());
  for (int sig : reset) {
    ignored.push_back(std::make_unique<ScopedDisposition>(sig, Action(SIG_IGN)));
  }
  ScopedDisposition hangup(SIGHUP, Action(SIG_IGN));
  ScopedMask blocked(SIG_BLOCK, {SIGINT, SIGTERM, SIGUSR1, SIGCHLD});

  const fs::path out = scratch.Path("status");
  const int create = O_WRONLY | O_CREAT | O_TRUNC;
  ChildResult result =
      RunChild({"cat", "/proc/self/status"}, {ChildFileAction::Open(STDOUT_FILENO, out.string(), create)});
  ASSERT_TRUE(result.Succeeded());
  const std::string status = ReadFile(out);
  const std::uint64_t child_ignores = StatusMask(status, "SigIgn");
  for (int sig : reset) EXPECT_FALSE(Has(child_ignores, sig)) << "signal " << sig;
  EXPECT_TRUE(Has(child_ignores, SIGHUP));
  EXPECT_EQ(StatusMask(status, "SigBlk"), 0u);
}

// The arguments reach the program as they are, with no shell between, and the
// file actions apply in order: input from a file, output to another, errors after
// the output.
TEST(RunChildTest, ArgumentListAndStandardStreams) {
  ScratchFolder scratch("pavok-child");
  const fs::path in = scratch.Path("in");
  const fs::path out = scratch.Path("out");
  std::ofstream(in) << "input\n";
  const std::string odd = "a b;c$(touch pwned)`touch pwned`*";
  ChildResult result = RunChild({"/bin/sh", "-c", "/bin/cat; printf '%s\\n' \"$1\" >&2", "sh", odd},
                                {ChildFileAction::Open(STDIN_FILENO, in.string(), O_RDONLY),
                                 ChildFileAction::Open(STDOUT_FILENO, out.string(), O_WRONLY | O_CREAT | O_TRUNC),
                                 ChildFileAction::Dup(STDOUT_FILENO, STDERR_FILENO)});
  EXPECT_TRUE(result.Succeeded());
  EXPECT_EQ(ReadFile(out), "input\n" + odd + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(scratch.Path("pwned")));
}

volatile sig_atomic_t alarms = 0;
void CountAlarm(int) { alarms = alarms + 1; }

// A signal handled while the child runs interrupts the wait; the wait goes on.
TEST(RunChildTest, WaitGoesOnThroughInterruptions) {
  ScopedDisposition alarm(SIGALRM, Action(CountAlarm));  // no SA_RESTART
  ScopedMask unblocked(SIG_UNBLOCK, {SIGALRM});
  alarms = 0;
  itimerval every{{0, 20000}, {0, 20000}};
  ::setitimer(ITIMER_REAL, &every, nullptr);
  ChildResult result = RunChild({"/bin/sh", "-c", "sleep 0.3; exit 4"});
  itimerval off{};
  ::setitimer(ITIMER_REAL, &off, nullptr);
  EXPECT_GT(alarms, 0);
  EXPECT_EQ(result.end, End::kExited);
  EXPECT_EQ(result.status, 4);
}

}  // namespace
}  // namespace pavok
