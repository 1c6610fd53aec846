// SPDX-License-Identifier: MIT
// Whether two names lead to the same file: a file that exists is known by its
// device and inode, a name no file stands under yet by the folder and the name the
// file would be created as.
#pragma once

#include <sys/types.h>
#include <optional>
#include <string>

namespace pavok::command {

struct PathIdentity {
  dev_t device = 0;
  ino_t inode = 0;   // the file, or with `name` the folder it would be created in
  std::string name;  // empty for a file that exists

  bool operator==(const PathIdentity&) const = default;
};

// Nothing when no file could be created under the name (its folder is missing).
// A symbolic link that leads nowhere yet stands for the name it leads to.
std::optional<PathIdentity> IdentityOf(const std::string& path);

}  // namespace pavok::command
