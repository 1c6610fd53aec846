// File descriptors owned by the interpreter, and moving bytes between them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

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

// `path` exists and is the same file as `source` (through a link, another spelling
// of the name, or the name itself).
bool IsSameFile(const std::string& path, const SourceFile& source);

// Writes all of `bytes`, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes);

// Reads `from` to its end and writes everything to `to`.
bool CopyBytes(int from, int to);

}  // namespace pavok::command
