// SPDX-License-Identifier: MIT
// Starting a program and waiting for its end, without a shell: the program gets an
// argument list, the standard streams it is given, and the signal dispositions a
// freshly started program expects, whatever the caller has done with its own.
#pragma once

#include <string>
#include <vector>

namespace pavok {

// One change to the child's descriptors before its program starts. The changes are
// made in order, in the child, so a later one sees what the earlier ones did.
struct ChildFileAction {
  enum class Kind { kOpen, kDup };
  Kind kind = Kind::kOpen;
  int fd = -1;       // the child's descriptor that changes: STDIN_FILENO, ...
  std::string path;  // kOpen: `fd` becomes this file, opened with `flags`
  int flags = 0;
  int from = -1;  // kDup: `fd` becomes a copy of the child's descriptor `from`

  static ChildFileAction Open(int fd, std::string path, int flags);
  static ChildFileAction Dup(int from, int fd);
};

// How a child ended, or why there was none.
struct ChildResult {
  enum class End {
    kNotStarted,  // the program could not be started; `error` says why
    kExited,      // `status` is its exit status
    kKilled,      // `status` is the signal that ended it
    kLost,        // it started, but its end could not be seen; `error` says why
  };
  End end = End::kNotStarted;
  int error = 0;
  int status = 0;

  bool Succeeded() const { return end == End::kExited && status == 0; }
};

// Runs `args` and waits for its end, through interrupted waits. args[0] is the
// program: a path when it holds a '/', else looked up on PATH. The child has this
// process's environment and descriptors, except those opened close-on-exec, after
// `files`.
//
// The child gets no signal blocked, and SIGINT, SIGQUIT, SIGCHLD, SIGPIPE and
// SIGXFSZ at their default action even when this process ignores them: a program
// that hands the terminal to a child ignores Ctrl-C and Ctrl-\ meanwhile; with
// SIGCHLD ignored the child could not wait for its own children; with SIGPIPE or
// SIGXFSZ ignored a writer would not stop at a closed pipe or the size limit. Other
// ignored signals, such as SIGHUP under nohup, are passed on as they are.
//
// While the child runs, an ignored SIGCHLD (or SA_NOCLDWAIT) is lifted so that its
// end can be seen. The caller's setting is put back afterwards, and any other child
// that ended meanwhile is reaped, as that setting would have had it.
ChildResult RunChild(const std::vector<std::string>& args, const std::vector<ChildFileAction>& files = {});

}  // namespace pavok
