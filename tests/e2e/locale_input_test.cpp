// SPDX-License-Identifier: MIT
// Typed text under an 8-bit locale: the terminal sends each character as one byte of
// the locale's set, and the program gets its code page 437 code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/demo_steps.h"
#include "e2e/probe_log.h"
#include "e2e/pty_terminal.h"
#include "support/scratch_folder.h"

extern char** environ;

namespace pavok::e2e {
namespace {

namespace fs = std::filesystem;

// Compiles the locale `input` in `charmap` as `dir`/`name`, from the sources the
// locales package ships; no system locale is touched.
bool BuildLocale(const fs::path& dir, const std::string& input, const std::string& charmap, const std::string& name) {
  const std::string out = (dir / name).string();
  std::vector<std::string> args = {"localedef", "-c", "-i", input, "-f", charmap, out};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "localedef", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  // With -c, warnings about the sources still exit non-zero; the compiled files tell.
  return fs::exists(fs::path(out) / "LC_CTYPE");
}

// Bytes typed under a locale, and the keys the program must get.
struct Typed {
  const char* name;
  const char* locale;
  std::string bytes;
  std::vector<std::string> keys;
};
std::ostream& operator<<(std::ostream& os, const Typed& t) { return os << t.name; }

class LocaleInput : public ::testing::TestWithParam<Typed> {
 protected:
  static void SetUpTestSuite() {
    scratch_ = std::make_unique<testing::ScratchFolder>("pavok-locales");
    locales_ = scratch_->Path();
    // Names that do not say the set, as Debian gives them: only the locale's own
    // data tells.
    built_ = BuildLocale(locales_, "fr_FR", "ISO-8859-1", "fr_FR") &&
             BuildLocale(locales_, "fr_FR@euro", "ISO-8859-15", "fr_FR@euro");
    // glibc's newlocale never frees the search path it makes of LOCPATH; in the
    // sanitizer build the leak check would fail the program for it.
    std::ofstream(locales_ / "lsan.supp") << "leak:__argz_add_sep\n";
  }
  static void TearDownTestSuite() { scratch_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(built_) << "localedef could not build the ISO-8859 locales (scripts/deps.sh test installs them)";
  }

  // The probe under the locale, on an 8-bit terminal, until it logs that it started.
  void Launch(const std::string& locale) {
    StartOptions options;
    options.argv = {PAVOK_PROBE_PATH, "events", log_.Path()};
    options.utf8 = false;
    const char* lsan = std::getenv("LSAN_OPTIONS");
    options.env = {
        {"LOCPATH", locales_.string()},
        {"LC_ALL", locale},
        {"LSAN_OPTIONS", std::string(lsan ? lsan : "") + ":suppressions=" + (locales_ / "lsan.supp").string()}};
    std::string error;
    ASSERT_TRUE(t_.Start(options, &error)) << error;
    ASSERT_TRUE(t_.WaitFor([&] { return log_.Has("started"); }, kWait)) << "the program did not start";
  }

  // The keys the program got, q (which ends it) left out.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const std::string& l : log_.Lines())
      if (l.rfind("key ", 0) == 0 && l != "key " + std::to_string('q')) keys.push_back(l);
    return keys;
  }

  static inline std::unique_ptr<testing::ScratchFolder> scratch_;
  static inline fs::path locales_;
  static inline bool built_ = false;
  ProbeLog log_;
  PtyTerminal t_;
};

TEST_P(LocaleInput, CharactersArriveAsCodePage437) {
  const Typed& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(c.locale));
  ASSERT_TRUE(t_.Send(c.bytes + "q"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << t_.Dump();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  EXPECT_EQ(Keys(), c.keys);
}

// The same byte is another character in each set: 0xBD is ½ (171) in ISO-8859-1 and
// œ in ISO-8859-15, which code page 437 lacks; 0xA4 is ¤ and €, both lacking. C1
// bytes (0x85, 0x9B) are no characters; Alt with é gives é.
// clang-format off
const Typed kTyped[] = {
    {"latin1", "fr_FR", "\xe9\xfc\xbd\xa4\x85\x9b" "a\x1b\xe9\xa0",
     {"key 130", "key 129", "key 171", "key 97", "key 130", "key 255"}},
    {"latin9", "fr_FR@euro", "\xe9\xfc\xbd\xa4\xe0" "a", {"key 130", "key 129", "key 133", "key 97"}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Locales, LocaleInput, ::testing::ValuesIn(kTyped),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace pavok::e2e
