// SPDX-License-Identifier: MIT
// File descriptors owned by the interpreter, opening files to read and to write,
// and moving bytes between them.
#pragma once

#include <sys/types.h>
#include <optional>
#include <string>

namespace pavok::command {

// Closes its descriptor when it goes; -1 holds nothing.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release();

 private:
  int fd_ = -1;
};

// A regular file open for reading, with the identity that tells whether another
// name leads to the same file.
struct SourceFile {
  UniqueFd fd;
  dev_t device = 0;
  ino_t inode = 0;
};

// Opens `path` for reading when it names a regular file (never blocking on a FIFO
// or a device); nothing otherwise.
std::optional<SourceFile> OpenSource(const std::string& path);

enum class OutputError {
  kNone,
  kNotAFile,    // a FIFO, socket, device or folder stands under the name
  kIsSource,    // the name leads to the file being read
  kCannotOpen,  // no such folder, no permission, ...
};

struct OutputFile {
  UniqueFd fd;
  OutputError error = OutputError::kNone;
};

// Opens `path` to write, emptied or to add at its end: an existing regular file, or
// a new one it creates. Anything else under the name is refused without being
// waited on, and so is the file `source`, before anything in it is emptied.
OutputFile OpenOutput(const std::string& path, bool append, const SourceFile* source = nullptr);

// Reads `from` to its end and writes everything to `to`.
bool CopyBytes(int from, int to);

}  // namespace pavok::command
