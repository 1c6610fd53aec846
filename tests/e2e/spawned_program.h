// SPDX-License-Identifier: MIT
// A test program started without a terminal: its standard input a descriptor the
// test gives (or closed), its output thrown away. Every wait is bounded.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/pty_terminal.h"

extern char** environ;

namespace pavok::e2e {

class SpawnedProgram {
 public:
  SpawnedProgram() = default;
  SpawnedProgram(const SpawnedProgram&) = delete;
  SpawnedProgram& operator=(const SpawnedProgram&) = delete;
  ~SpawnedProgram() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // `input` becomes its standard input; -1 starts it with standard input closed.
  bool Start(const std::vector<std::string>& args, int input) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
      posix_spawn_file_actions_adddup2(&actions, input, 0);
    } else {
      posix_spawn_file_actions_addclose(&actions, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const bool started = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started;
  }

  // How it ended; nullopt when it still ran after `timeout` (it is killed then).
  std::optional<ExitStatus> Wait(Duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!status_) {
      int raw = 0;
      rusage usage{};
      const pid_t done = wait4(pid_, &raw, WNOHANG, &usage);
      if (done == pid_) {
        status_ = WIFEXITED(raw) ? ExitedWith(WEXITSTATUS(raw)) : KilledBy(WTERMSIG(raw));
        cpu_seconds_ = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        break;
      }
      if (Clock::now() >= deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
  }
  // The CPU time it used, once it has ended.
  double CpuSeconds() const { return cpu_seconds_; }

 private:
  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
  double cpu_seconds_ = 0;
};

}  // namespace pavok::e2e
