// SPDX-License-Identifier: MIT
// A scratch folder for one test: made fresh and empty in the system's temporary
// folder, removed with everything in it when the test is done. Header only, so the
// end-to-end tests and the compat reader's tests use it as well.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace pavok::testing {

class ScratchFolder {
 public:
  // The folder is `stem`-XXXXXX. A folder that cannot be made throws, which fails
  // the test that wanted it.
  explicit ScratchFolder(std::string_view stem = "pavok") {
    const std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    std::string made = pattern;
    if (::mkdtemp(made.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "cannot make the scratch folder " + pattern);
    path_ = made;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // `name` inside the folder; nothing is made.
  std::filesystem::path Path(const std::filesystem::path& name) const { return path_ / name; }
  // The folder `name` inside it, made with its parents.
  std::filesystem::path Folder(const std::filesystem::path& name) const {
    std::filesystem::create_directories(path_ / name);
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace pavok::testing
