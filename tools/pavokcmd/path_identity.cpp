// SPDX-License-Identifier: MIT
#include "path_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace pavok::command {
namespace {

// Reduces a path to something comparable even before its file exists. IdentityOf follows dangling
// links by hand until it reaches a file, or a free name in an existing folder.
constexpr int kMaxLinks = 40;  // as the system follows them

// The folder part and the last part of a path.
std::pair<std::string, std::string> Split(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::optional<std::string> LinkTarget(const std::string& path) {
  char target[4096];
  ssize_t n = ::readlink(path.c_str(), target, sizeof target);
  // A completely filled buffer may hold a cut-off target, so it counts as a failure.
  if (n <= 0 || static_cast<size_t>(n) >= sizeof target) return std::nullopt;
  return std::string(target, static_cast<size_t>(n));
}

}  // namespace

std::optional<PathIdentity> IdentityOf(const std::string& path) {
  std::string at = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    if (::stat(at.c_str(), &info) == 0) return PathIdentity{info.st_dev, info.st_ino, ""};
    auto [folder, name] = Split(at);
    if (::lstat(at.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
      std::optional<std::string> target = LinkTarget(at);
      if (!target) return std::nullopt;
      // A relative target starts from the link's own folder: `d/a` pointing to `b` becomes `d/b`.
      at = target->front() == '/' ? *target : folder + "/" + *target;
      continue;
    }
    if (name.empty() || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      return std::nullopt;
    }
    // For a missing `out/new.txt` this is the identity of `out` plus `new.txt`, so differently
    // spelled folders still compare equal.
    return PathIdentity{info.st_dev, info.st_ino, name};
  }
  return std::nullopt;
}

}  // namespace pavok::command
