// SPDX-License-Identifier: MIT
// The tests' scratch folder: fresh for each holder, and gone with all it held, but
// nothing a link inside it leads to.
#include "support/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include <gtest/gtest.h>

#include "support/read_file.h"

namespace pavok::testing {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, IsFreshAndEmptyForEachHolder) {
  const ScratchFolder a("pavok-scratch"), b("pavok-scratch");
  EXPECT_NE(a.Path(), b.Path());
  for (const ScratchFolder* folder : {&a, &b}) {
    ASSERT_TRUE(fs::is_directory(folder->Path()));
    EXPECT_TRUE(fs::is_empty(folder->Path()));
    EXPECT_EQ(folder->Path().parent_path(), fs::temp_directory_path());
    EXPECT_EQ(folder->Path().filename().string().rfind("pavok-scratch-", 0), 0u) << folder->Path();
  }
}

TEST(ScratchFolder, NamesAndMakesPlacesInside) {
  const ScratchFolder folder;
  EXPECT_EQ(folder.Path("a.txt"), folder.Path() / "a.txt");
  EXPECT_FALSE(fs::exists(folder.Path("a.txt"))) << "a name alone makes nothing";
  const fs::path deep = folder.Folder("one/two");
  EXPECT_EQ(deep, folder.Path() / "one" / "two");
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_EQ(folder.Folder("one/two"), deep) << "a folder that is there already is no error";
}

// Files, folders and links go with it; what a link leads to outside stays.
TEST(ScratchFolder, RemovesAllItHoldsAndNoMore) {
  const ScratchFolder outside("pavok-scratch-outside");
  const fs::path kept = outside.Path("kept.txt");
  std::ofstream(kept) << "kept";

  fs::path path;
  {
    const ScratchFolder folder;
    path = folder.Path();
    std::ofstream(folder.Folder("sub/deeper") / "file") << "x";
    fs::create_symlink(kept, folder.Path("link-to-file"));
    fs::create_directory_symlink(outside.Path(), folder.Path("link-to-folder"));
    ASSERT_TRUE(fs::exists(folder.Path("link-to-folder/kept.txt")));
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path << " is still there";
  EXPECT_EQ(ReadFile(kept), "kept");
}

// One that cannot be made fails the test that asked for it, with why.
TEST(ScratchFolder, ThatCannotBeMadeThrows) {
  const ScratchFolder parent("pavok-scratch");
  const std::string stem = (parent.Path("missing") / "x").string();
  std::optional<std::system_error> error;
  try {
    ScratchFolder folder(stem);
  } catch (const std::system_error& e) {
    error = e;
  }
  ASSERT_TRUE(error) << "no error for a folder in a folder that is not there";
  EXPECT_EQ(error->code(), std::errc::no_such_file_or_directory);
  EXPECT_NE(std::string(error->what()).find(stem), std::string::npos) << error->what();
}

}  // namespace
}  // namespace pavok::testing
