// SPDX-License-Identifier: MIT
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/posix/write_all.h"

namespace pavok::command {
namespace {

// Opens sources and outputs as regular files only, and moves bytes between them. OpenSource
// records the device and inode of what it opened; OpenOutput compares them before emptying
// anything, so a hard or symbolic link to the source is caught too. Both open without blocking,
// then restore blocking mode for the copy.
bool IsSource(const struct stat& info, const SourceFile* source) {
  return source != nullptr && info.st_dev == source->device && info.st_ino == source->inode;
}

void ClearNonBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

OutputFile Refused(OutputError error) {
  OutputFile file;
  file.error = error;
  return file;
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this test, moving an object onto itself would close the descriptor it keeps.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

int UniqueFd::Release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

std::optional<SourceFile> OpenSource(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.Valid()) return std::nullopt;
  struct stat info {};
  // Checked on the open descriptor, so the type and identity belong to the file that will be read,
  // whatever the name leads to later.
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  ClearNonBlocking(fd.Get());
  return SourceFile{std::move(fd), info.st_dev, info.st_ino};
}

OutputFile OpenOutput(const std::string& path, bool append, const SourceFile* source) {
  // Looked at before the open: opening a FIFO waits for a reader, and opening a
  // device can be noticed by it.
  struct stat info {};
  // A failed stat is no error here: the name may be new, and the open below creates it or reports
  // why not.
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return Refused(OutputError::kNotAFile);
    if (IsSource(info, source)) return Refused(OutputError::kIsSource);
  }
  // Looked at again on what was opened, should the name have changed meanwhile;
  // O_NONBLOCK keeps that open from waiting, and emptying comes last.
  int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0);
  UniqueFd fd(::open(path.c_str(), flags, 0666));
  if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0) return Refused(OutputError::kCannotOpen);
  if (!S_ISREG(info.st_mode)) return Refused(OutputError::kNotAFile);
  if (IsSource(info, source)) return Refused(OutputError::kIsSource);
  ClearNonBlocking(fd.Get());
  // Emptying is a step of its own because O_TRUNC would act during the open, before the checks
  // above.
  if (!append && ::ftruncate(fd.Get(), 0) != 0) return Refused(OutputError::kCannotOpen);
  OutputFile file;
  file.fd = std::move(fd);
  return file;
}

bool CopyBytes(int from, int to) {
  char buffer[64 * 1024];
  for (;;) {
    // A 150,000-byte file typically comes as 65,536, 65,536 and 18,928 bytes, then 0 for the end.
    // A read interrupted by a signal is repeated.
    ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    if (!pavok::WriteAll(to, buffer, static_cast<size_t>(got))) return false;
  }
}

}  // namespace pavok::command
