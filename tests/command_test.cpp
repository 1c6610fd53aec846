// SPDX-License-Identifier: MIT
// The bundled command interpreter, run as the demo runs it: a child process in a
// folder of its own, with the environment the test chooses.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using pavok::testing::ReadFile;

constexpr const char* kCopied = "        1 file(s) copied\n";
constexpr const char* kCopiedNone = "        0 file(s) copied\n";
constexpr const char* kPrinterFault = "Write fault error writing device PRN\n";

// Long enough for any run; a run that waits on something forever is killed then.
constexpr int kRunLimitMs = 10000;

struct Outcome {
  bool exited = false;  // false: killed by a signal
  bool timed_out = false;
  int status = -1;
  std::string out;
  std::string err;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  if (o.timed_out) os << "timed out, ";
  return os << (o.exited ? "exit " : "signal ") << o.status << ", stdout \"" << o.out << "\", stderr \"" << o.err
            << "\"";
}

// Waits for `child` for at most `limit_ms`, then kills it; false when it had to.
bool WaitBounded(pid_t child, int* status, int limit_ms) {
  for (int waited = 0;; waited += 10) {
    pid_t got = ::waitpid(child, status, WNOHANG);
    if (got == child) return true;
    if (got < 0 && errno != EINTR) return false;
    if (waited >= limit_ms) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, status, 0) < 0 && errno == EINTR) {
      }
      return false;
    }
    timespec tick{0, 10 * 1000 * 1000};
    ::nanosleep(&tick, nullptr);
  }
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A scratch tree per test: work/ is the interpreter's current folder, bin/ its
// PATH, record/ holds what it printed and what a fake lp saw.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.Folder("work");
    scratch_.Folder("bin");
    scratch_.Folder("record");
  }

  fs::path Work() const { return scratch_.Path("work"); }
  fs::path Bin() const { return scratch_.Path("bin"); }
  fs::path Record() const { return scratch_.Path("record"); }
  fs::path PrinterFile() const { return Record() / "printer.out"; }
  fs::path LpArgs() const { return Record() / "lp.args"; }
  fs::path LpStdin() const { return Record() / "lp.stdin"; }

  // Runs pavokcmd with `args` after the program name. PATH is bin/ (plus
  // `extra_path`); PAVOKCMD_PRINTER is set only when `printer` is given.
  Outcome Run(const std::vector<std::string>& args, const std::optional<fs::path>& printer = std::nullopt,
              const std::string& extra_path = "") {
    std::vector<std::string> env = {"PATH=" + Bin().string() + extra_path};
    if (printer) env.push_back("PAVOKCMD_PRINTER=" + printer->string());
    std::vector<std::string> words = {PAVOKCMD_PATH};
    words.insert(words.end(), args.begin(), args.end());

    std::vector<char*> argv, envp;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string work = Work().string();
    const std::string out_path = (Record() / "stdout").string();
    const std::string err_path = (Record() / "stderr").string();

    pid_t child = ::fork();
    if (child == 0) {
      // A copy that never ends must not fill the disk.
      struct rlimit limit = {16 << 20, 16 << 20};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || err < 0 || ::chdir(work.c_str()) != 0) ::_exit(126);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      int in = ::open("/dev/null", O_RDONLY);
      ::dup2(in, STDIN_FILENO);
      // Ignored dispositions outlive exec: the interpreter starts as a program
      // that ignores SIGCHLD would start it.
      if (ignore_sigchld_) ::signal(SIGCHLD, SIG_IGN);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (child < 0) return outcome;
    outcome.timed_out = !WaitBounded(child, &status, kRunLimitMs);
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    outcome.out = ReadFile(out_path);
    outcome.err = ReadFile(err_path);
    return outcome;
  }

  Outcome RunLine(const std::string& line, const std::optional<fs::path>& printer = std::nullopt,
                  const std::string& extra_path = "") {
    return Run({"/C", line}, printer, extra_path);
  }

  // An lp in bin/ that writes its arguments to record/lp.args, one per line, and
  // its input to record/lp.stdin, says something on both its streams and exits
  // with `status`.
  void InstallFakeLp(int status) {
    fs::path lp = Bin() / "lp";
    // clang-format off
    WriteAll(lp, "#!/bin/sh\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + LpArgs().string() + "'\n"
                 "/bin/cat > '" + LpStdin().string() + "'\n"
                 "echo lp-out\n"
                 "echo lp-err >&2\n"
                 "exit " + std::to_string(status) + "\n");
    // clang-format on
    fs::permissions(lp, fs::perms::owner_all);
  }

  void PutFile(const std::string& name, const std::string& bytes) { WriteAll(Work() / name, bytes); }
  std::string WorkFile(const std::string& name) { return ReadFile(Work() / name); }
  bool WorkHas(const std::string& name) { return fs::exists(Work() / name); }

  // Everything under work/: each regular file's bytes, each link's target, and the
  // kind of anything else. Never opens a FIFO.
  std::map<std::string, std::string> WorkTree() {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(Work())) {
      const std::string name = fs::relative(entry.path(), Work()).string();
      if (entry.is_symlink()) {
        tree[name] = "link to " + fs::read_symlink(entry.path()).string();
      } else if (entry.is_regular_file()) {
        tree[name] = "file " + ReadFile(entry.path());
      } else {
        tree[name] = "kind " + std::to_string(static_cast<int>(entry.status().type()));
      }
    }
    return tree;
  }

  pavok::testing::ScratchFolder scratch_{"pavokcmd"};
  bool ignore_sigchld_ = false;  // start the interpreter with SIGCHLD ignored
};

// The demo's two commands, as item 9 gives them, twice over: the printer gets the
// manual, then the form, each time, and nothing is shown.
TEST_F(CommandTest, DemoCommandsAppendManualThenFormToPrinter) {
  fs::copy_file(fs::path(PAVOK_DOCS_DIR) / "PAVOK.DOC", Work() / "PAVOK.DOC");
  fs::copy_file(fs::path(PAVOK_DOCS_DIR) / "PAVOK.REG", Work() / "PAVOK.REG");
  const std::string doc = WorkFile("PAVOK.DOC");
  const std::string reg = WorkFile("PAVOK.REG");
  ASSERT_FALSE(doc.empty());
  ASSERT_FALSE(reg.empty());

  std::string expected;
  for (int round = 0; round < 2; ++round) {
    for (const char* line : {"COPY PAVOK.DOC PRN: > NUL", "COPY PAVOK.REG PRN: > NUL"}) {
      SCOPED_TRACE(line);
      Outcome o = RunLine(line, PrinterFile());
      EXPECT_TRUE(o.exited && o.status == 0) << o;
      EXPECT_EQ(o.out, "");
      EXPECT_EQ(o.err, "");
    }
    expected += doc + reg;
    EXPECT_TRUE(ReadFile(PrinterFile()) == expected) << "after round " << round + 1;
  }
}

// Every spelling of the printer, in any case, reaches it; the keyword too.
TEST_F(CommandTest, PrinterNamesInAnyCase) {
  PutFile("a.txt", "page\n");
  const char* lines[] = {"COPY a.txt PRN", "copy a.txt prn:", "Copy a.txt LPT1", "cOpY a.txt lpt1:", "COPY a.txt Prn:"};
  std::string expected;
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    Outcome o = RunLine(line, PrinterFile());
    EXPECT_TRUE(o.exited && o.status == 0) << o;
    EXPECT_EQ(o.out, kCopied);
    expected += "page\n";
    EXPECT_EQ(ReadFile(PrinterFile()), expected);
  }
  EXPECT_FALSE(WorkHas("PRN"));
  EXPECT_FALSE(WorkHas("LPT1"));
}

TEST_F(CommandTest, NulDestinationDiscardsTheCopy) {
  PutFile("a.txt", "x");
  for (const char* line : {"COPY a.txt NUL", "copy a.txt nul:"}) {
    SCOPED_TRACE(line);
    Outcome o = RunLine(line, PrinterFile());
    EXPECT_TRUE(o.exited && o.status == 0) << o;
    EXPECT_EQ(o.out, kCopied);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(Work()), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(PrinterFile()));
}

// Where the command's own message goes, for each form of redirection.
TEST_F(CommandTest, RedirectionOfTheCommandsOutput) {
  struct Case {
    const char* name;
    const char* line;
    const char* before;  // out.txt before the run; nullptr: absent
    const char* stdout_text;
    const char* out_file;  // out.txt after the run; nullptr: absent
  };
  const Case cases[] = {
      {"none", "COPY a.txt b.txt", nullptr, kCopied, nullptr},
      {"nul", "COPY a.txt b.txt > NUL", nullptr, "", nullptr},
      {"nul glued", "COPY a.txt b.txt >nul:", nullptr, "", nullptr},
      {"file", "COPY a.txt b.txt > out.txt", nullptr, "", kCopied},
      {"file replaces", "COPY a.txt b.txt > out.txt", "old text that is longer\n", "", kCopied},
      {"file glued", "COPY a.txt b.txt>out.txt", nullptr, "", kCopied},
      {"append", "COPY a.txt b.txt >> out.txt", "old\n", "", "old\n        1 file(s) copied\n"},
      {"append creates", "COPY a.txt b.txt>>out.txt", nullptr, "", kCopied},
      {"before the words", "> out.txt COPY a.txt b.txt", nullptr, "", kCopied},
      {"last one wins", "COPY a.txt b.txt > NUL > out.txt", nullptr, "", kCopied},
  };
  PutFile("a.txt", "data");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Work() / "out.txt");
    fs::remove(Work() / "b.txt");
    if (c.before) PutFile("out.txt", c.before);
    Outcome o = RunLine(c.line);
    EXPECT_TRUE(o.exited && o.status == 0) << o;
    EXPECT_EQ(o.out, c.stdout_text);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(WorkFile("b.txt"), "data");
    if (c.out_file) {
      EXPECT_EQ(WorkFile("out.txt"), c.out_file);
    } else {
      EXPECT_FALSE(WorkHas("out.txt"));
    }
    EXPECT_FALSE(WorkHas("NUL"));
  }
}

TEST_F(CommandTest, MissingSourceFailsQuietlyAndPrintsNothing) {
  PutFile("out.txt", "");
  Outcome o = RunLine("COPY MISSING.DOC PRN: > out.txt", PrinterFile());
  EXPECT_TRUE(o.exited) << o;
  EXPECT_NE(o.status, 0);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(WorkFile("out.txt"), "File not found - MISSING.DOC\n        0 file(s) copied\n");
  EXPECT_FALSE(fs::exists(PrinterFile()));

  o = RunLine("COPY MISSING.DOC PRN: > NUL", PrinterFile());
  EXPECT_TRUE(o.exited && o.status != 0) << o;
  EXPECT_EQ(o.out + o.err, "");
  EXPECT_FALSE(fs::exists(PrinterFile()));
}

// A folder is no file to copy, and reading one must not look like an empty file.
TEST_F(CommandTest, FolderAsSourceIsNotFound) {
  fs::create_directory(Work() / "sub");
  Outcome o = RunLine("COPY sub PRN", PrinterFile());
  EXPECT_TRUE(o.exited && o.status != 0) << o;
  EXPECT_EQ(o.out, "File not found - sub\n        0 file(s) copied\n");
  EXPECT_FALSE(fs::exists(PrinterFile()));
}

TEST_F(CommandTest, NoSpoolerFailsQuietly) {
  PutFile("PAVOK.DOC", "manual");
  Outcome o = RunLine("COPY PAVOK.DOC PRN: > NUL");
  EXPECT_TRUE(o.exited) << o;
  EXPECT_NE(o.status, 0);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "");

  o = RunLine("COPY PAVOK.DOC PRN:");
  EXPECT_TRUE(o.exited && o.status != 0) << o;
  EXPECT_EQ(o.out, "Write fault error writing device PRN\n        0 file(s) copied\n");
  EXPECT_EQ(o.err, "");
}

// lp gets the file name as one argument after "--", whatever the name holds, and
// its answer decides the outcome.
TEST_F(CommandTest, SpoolerGetsTheFileByArgumentList) {
  struct Case {
    const char* name;
    const char* line;
    const char* file;
    int lp_status;
    bool succeeds;
  };
  const Case cases[] = {
      {"demo line", "COPY PAVOK.DOC PRN: > NUL", "PAVOK.DOC", 0, true},
      {"lpt1", "copy PAVOK.DOC lpt1 > NUL", "PAVOK.DOC", 0, true},
      {"looks like an option", "COPY -d PRN > NUL", "-d", 0, true},
      {"metacharacters", "COPY \"a b;c$(touch pwned)`touch pwned`.txt\" PRN > NUL",
       "a b;c$(touch pwned)`touch pwned`.txt", 0, true},
      {"lp refuses", "COPY PAVOK.DOC PRN: > NUL", "PAVOK.DOC", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(LpArgs());
    InstallFakeLp(c.lp_status);
    PutFile(c.file, "text");
    Outcome o = RunLine(c.line, std::nullopt, ":/usr/bin:/bin");
    EXPECT_TRUE(o.exited) << o;
    EXPECT_EQ(o.status == 0, c.succeeds) << o;
    EXPECT_EQ(ReadFile(LpArgs()), std::string("-s\n--\n") + c.file + "\n");
    EXPECT_EQ(o.out, "");  // lp's words went to NUL with the command's
    EXPECT_EQ(o.err, "");
    EXPECT_FALSE(WorkHas("pwned"));
  }
}

TEST_F(CommandTest, SpoolerMessagesFollowTheRedirection) {
  InstallFakeLp(0);
  PutFile("PAVOK.DOC", "text");
  Outcome o = RunLine("COPY PAVOK.DOC PRN > out.txt");
  EXPECT_TRUE(o.exited && o.status == 0) << o;
  EXPECT_EQ(o.out + o.err, "");
  EXPECT_EQ(WorkFile("out.txt"), std::string("lp-out\nlp-err\n") + kCopied);
}

TEST_F(CommandTest, PrinterFileTakesPrecedenceOverSpooler) {
  InstallFakeLp(0);
  PutFile("a.txt", "text");
  Outcome o = RunLine("COPY a.txt PRN > NUL", PrinterFile());
  EXPECT_TRUE(o.exited && o.status == 0) << o;
  EXPECT_EQ(ReadFile(PrinterFile()), "text");
  EXPECT_FALSE(fs::exists(LpArgs()));
}

TEST_F(CommandTest, CopiesBytesToAFileExactly) {
  // clang-format off
  const std::string bytes("line\r\nnul\0eof\x1a" "high\xff\n", 20);
  // clang-format on
  PutFile("src.bin", bytes);
  PutFile("dst.bin", std::string(100, 'o'));  // longer than the copy: must not remain

  Outcome o = RunLine("COPY src.bin dst.bin");
  EXPECT_TRUE(o.exited && o.status == 0) << o;
  EXPECT_EQ(o.out, kCopied);
  EXPECT_TRUE(WorkFile("dst.bin") == bytes);
  EXPECT_TRUE(WorkFile("src.bin") == bytes);
}

TEST_F(CommandTest, DestinationFolderKeepsTheName) {
  fs::create_directory(Work() / "sub");
  fs::create_directory(Work() / "other");
  PutFile("a.txt", "A");
  struct Case {
    const char* name;
    const char* line;
    const char* result;
  };
  const Case cases[] = {
      {"folder", "COPY a.txt sub", "sub/a.txt"},
      {"folder with slash", "COPY a.txt other/", "other/a.txt"},
      {"no destination", "COPY sub/a.txt", "a.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Work() / c.result);  // the last case's source is the first's copy
    Outcome o = RunLine(c.line);
    EXPECT_TRUE(o.exited && o.status == 0) << o;
    EXPECT_EQ(WorkFile(c.result), "A");
  }
}

// Copying a file onto itself would empty it before reading it; appending the
// printer file to itself would never end.
TEST_F(CommandTest, FileOntoItselfIsRefusedAndKept) {
  fs::create_directory(Work() / "sub");
  PutFile("a.txt", "keep me");
  fs::create_symlink("a.txt", Work() / "link.txt");
  struct Case {
    const char* name;
    const char* line;
    bool printer_is_source;
  };
  // clang-format off
  const Case cases[] = {
      {"same name", "COPY a.txt a.txt", false},
      {"other spelling", "COPY a.txt ./a.txt", false},
      {"through a link", "COPY link.txt a.txt", false},
      {"no destination", "COPY a.txt", false},
      {"printer file", "COPY a.txt PRN", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<fs::path> printer;
    if (c.printer_is_source) printer = Work() / "a.txt";
    Outcome o = RunLine(c.line, printer);
    EXPECT_TRUE(o.exited) << o;
    EXPECT_NE(o.status, 0);
    EXPECT_EQ(WorkFile("a.txt"), "keep me");
  }
}

// Names reach the file system as written: nothing in them is run or expanded.
TEST_F(CommandTest, ShellMetacharactersAreJustNameCharacters) {
  const std::string source = "a;b$(touch pwned).txt";
  const std::string destination = "c|touch pwned&`touch pwned`$HOME*.txt";
  PutFile(source, "odd");
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"one argument", {"/C", "COPY \"" + source + "\" \"" + destination + "\""}},
      {"several words", {"/C", "COPY", "\"a;b$(touch", "pwned).txt\"", "\"" + destination + "\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Work() / destination);
    Outcome o = Run(c.args, std::nullopt, ":/usr/bin:/bin");
    EXPECT_TRUE(o.exited && o.status == 0) << o;
    EXPECT_EQ(WorkFile(destination), "odd");
    EXPECT_FALSE(WorkHas("pwned"));
  }
  // Unquoted, the name is two words apart at the blank, and still nothing runs.
  PutFile("x;touch", "semi");
  Outcome o = RunLine("COPY x;touch pwned", std::nullopt, ":/usr/bin:/bin");
  EXPECT_TRUE(o.exited && o.status == 0) << o;
  EXPECT_EQ(WorkFile("pwned"), "semi");
}

TEST_F(CommandTest, InvocationForms) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool copies;
  };
  const Case cases[] = {
      {"one line", {"/C", "COPY a.txt b.txt"}, true},
      {"lower-case switch", {"/c", "COPY a.txt b.txt"}, true},
      {"words joined", {"/C", "COPY", "a.txt", "b.txt"}, true},
      {"partly joined", {"/C", "copy a.txt", "b.txt"}, true},
      {"switch and line in one", {"/C COPY a.txt b.txt"}, true},
      {"in one, lower case", {"/c copy a.txt b.txt"}, true},
      {"in one after a tab", {"/C\tCOPY a.txt b.txt"}, true},
      {"in one, then words", {"/C COPY a.txt", "b.txt"}, true},
      {"other switch in one", {"/K COPY a.txt b.txt"}, false},
      {"no switch", {"COPY a.txt b.txt"}, false},
      {"other switch", {"/K", "COPY a.txt b.txt"}, false},
      {"nothing", {}, false},
  };
  PutFile("a.txt", "A");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Work() / "b.txt");
    Outcome o = Run(c.args);
    EXPECT_TRUE(o.exited) << o;
    EXPECT_EQ(o.status == 0, c.copies) << o;
    EXPECT_EQ(WorkHas("b.txt"), c.copies);
  }
}

TEST_F(CommandTest, EmptyLineDoesNothing) {
  for (const char* line : {"", "   "}) {
    SCOPED_TRACE(std::string("\"") + line + "\"");
    Outcome o = RunLine(line);
    EXPECT_TRUE(o.exited && o.status == 0) << o;
    EXPECT_EQ(o.out + o.err, "");
  }
}

// Lines that are no COPY the interpreter can do: a message, a failure status, and
// nothing created or run.
TEST_F(CommandTest, RejectedLines) {
  struct Case {
    const char* name;
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"unknown command", "DIR", "Bad command or file name\n"},
      {"unknown with args", "FORMAT C: /U", "Bad command or file name\n"},
      {"keyword run on", "COPYa.txt b.txt", "Bad command or file name\n"},
      {"shell line", "touch pwned;touch pwned", "Bad command or file name\n"},
      {"program name", "/usr/bin/touch pwned", "Bad command or file name\n"},
      {"no parameters", "COPY", "Invalid number of parameters\n"},
      {"too many", "COPY a.txt b.txt c.txt", "Invalid number of parameters\n"},
      {"redirect without name", "COPY a.txt b.txt >", "Syntax error\n"},
      {"append without name", "COPY a.txt b.txt >> ", "Syntax error\n"},
  };
  PutFile("a.txt", "A");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = RunLine(c.line, std::nullopt, ":/usr/bin:/bin");
    EXPECT_TRUE(o.exited) << o;
    EXPECT_NE(o.status, 0);
    EXPECT_EQ(o.out, c.message);
    EXPECT_FALSE(WorkHas("b.txt"));
    EXPECT_FALSE(WorkHas("pwned"));
  }
  Outcome o = RunLine("DIR > out.txt");
  EXPECT_TRUE(o.exited && o.status != 0) << o;
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(WorkFile("out.txt"), "Bad command or file name\n");
}

TEST_F(CommandTest, UnwritableDestinationsFail) {
  PutFile("a.txt", "A");
  struct Case {
    const char* name;
    const char* line;
    std::optional<fs::path> printer;
  };
  const Case cases[] = {
      {"no such folder", "COPY a.txt nofolder/b.txt", std::nullopt},
      {"no such folder for output", "COPY a.txt b.txt > nofolder/out.txt", std::nullopt},
      {"printer file in no folder", "COPY a.txt PRN", Work() / "nofolder" / "printer.out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = RunLine(c.line, c.printer);
    EXPECT_TRUE(o.exited) << o;
    EXPECT_NE(o.status, 0);
    EXPECT_FALSE(WorkHas("nofolder"));
    EXPECT_FALSE(WorkHas("b.txt"));
  }
}

// A redirection onto a file the command reads or writes would empty it before the
// command runs, or write the message over the copy: refused, with nothing written.
TEST_F(CommandTest, RedirectionOntoTheCommandsOwnFilesIsRefused) {
  struct Case {
    const char* name;
    const char* line;
    const char* printer;  // PAVOKCMD_PRINTER, from work/; nullptr: unset
    const char* named;    // the name the refusal gives
  };
  // clang-format off
  const Case cases[] = {
      {"source", "COPY a.txt b.txt > a.txt", nullptr, "a.txt"},
      {"source, appended", "COPY a.txt b.txt >> a.txt", nullptr, "a.txt"},
      {"source, other spelling", "COPY a.txt b.txt > sub/../a.txt", nullptr, "sub/../a.txt"},
      {"source, through a hard link", "COPY a.txt b.txt > hard-a.txt", nullptr, "hard-a.txt"},
      {"source, printed", "COPY a.txt PRN: > a.txt", "p.out", "a.txt"},
      {"source not there yet", "COPY new.txt b.txt > new.txt", nullptr, "new.txt"},
      {"destination", "COPY a.txt b.txt > b.txt", nullptr, "b.txt"},
      {"destination, other spelling", "COPY a.txt b.txt > ./b.txt", nullptr, "./b.txt"},
      {"destination, through a link", "COPY a.txt b.txt > to-b.txt", nullptr, "to-b.txt"},
      {"destination there", "COPY a.txt old.txt > old.txt", nullptr, "old.txt"},
      {"destination, through a hard link", "COPY a.txt old.txt >> hard-old.txt", nullptr,
       "hard-old.txt"},
      {"destination in a folder", "COPY a.txt sub > sub/a.txt", nullptr, "sub/a.txt"},
      {"printer file", "COPY a.txt PRN > p.out", "p.out", "p.out"},
      {"printer file, appended", "COPY a.txt LPT1 >> p.out", "p.out", "p.out"},
      {"printer file there", "COPY a.txt PRN > old.txt", "old.txt", "old.txt"},
      {"printer onto the destination", "COPY a.txt old.txt > PRN", "old.txt", "PRN"},
      {"printer onto the source", "COPY a.txt b.txt > PRN", "a.txt", "PRN"},
  };
  // clang-format on
  PutFile("a.txt", "hello\n");
  PutFile("old.txt", "old\n");
  fs::create_directory(Work() / "sub");
  fs::create_hard_link(Work() / "a.txt", Work() / "hard-a.txt");
  fs::create_hard_link(Work() / "old.txt", Work() / "hard-old.txt");
  fs::create_symlink("b.txt", Work() / "to-b.txt");  // leads nowhere yet
  const auto before = WorkTree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<fs::path> printer;
    if (c.printer) printer = c.printer;
    Outcome o = RunLine(c.line, printer);
    EXPECT_TRUE(o.exited && o.status == 1) << o;
    EXPECT_EQ(o.out, std::string("Redirection would overwrite ") + c.named + "\n");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(WorkTree(), before);
  }
}

// The interpreter may be started by a program that ignores SIGCHLD, which it then
// inherits: lp's end must still be seen, and lp itself must not inherit it.
TEST_F(CommandTest, SpoolerOutcomeSeenWithChildSignalsIgnored) {
  struct Case {
    const char* name;
    const char* line;
    int lp_status;
    int status;
    const char* stdout_text;
    const char* lp_args;
  };
  // clang-format off
  const Case cases[] = {
      {"file printed", "COPY a.txt PRN", 0, 0, "lp-out\nlp-err\n        1 file(s) copied\n",
       "-s\n--\na.txt\n"},
      {"lp refuses", "COPY a.txt PRN", 1, 1,
       "lp-out\nlp-err\nWrite fault error writing device PRN\n        0 file(s) copied\n",
       "-s\n--\na.txt\n"},
      {"output printed", "COPY a.txt NUL > PRN", 0, 0, "lp-out\n", "-s\n"},
  };
  // clang-format on
  ignore_sigchld_ = true;
  PutFile("a.txt", "text");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(LpArgs());
    InstallFakeLp(c.lp_status);
    Outcome o = RunLine(c.line, std::nullopt, ":/usr/bin:/bin");
    EXPECT_TRUE(o.exited && o.status == c.status) << o;
    EXPECT_EQ(o.out, c.stdout_text);
    EXPECT_EQ(ReadFile(LpArgs()), c.lp_args);
  }
}

// Only regular files, NUL and the printer take output. A FIFO would hold the open
// until a reader came; with a reader there it would get the bytes. Neither may
// happen, and a refused redirection runs nothing. /dev/null by path is refused like
// any other device: NUL is the interpreter's name for it.
TEST_F(CommandTest, DestinationsThatAreNoFilesAreRefusedWithoutWaiting) {
  struct Case {
    const char* name;
    const char* line;
    const char* printer;  // PAVOKCMD_PRINTER, from work/; nullptr: unset
    std::string stdout_text;
  };
  const std::string refused_ff = "Not a file - ff\n";
  const std::string none = kCopiedNone;
  const Case cases[] = {
      {"copy to a FIFO", "COPY a.txt ff", nullptr, refused_ff + none},
      {"copy to a FIFO in a folder", "COPY ff.txt sub", nullptr, "Not a file - sub/ff.txt\n" + none},
      {"output to a FIFO", "COPY a.txt b.txt > ff", nullptr, refused_ff},
      {"output added to a FIFO", "COPY a.txt b.txt >> ff", nullptr, refused_ff},
      {"printer file a FIFO", "COPY a.txt PRN", "ff", kPrinterFault + none},
      {"output to a printer file that is a FIFO", "COPY a.txt b.txt > PRN", "ff", kPrinterFault},
      {"copy to a socket", "COPY a.txt sock", nullptr, "Not a file - sock\n" + none},
      {"copy to /dev/null", "COPY a.txt /dev/null", nullptr, "Not a file - /dev/null\n" + none},
      {"output to /dev/null", "COPY a.txt b.txt > /dev/null", nullptr, "Not a file - /dev/null\n"},
      {"output to a folder", "COPY a.txt b.txt > sub", nullptr, "Not a file - sub\n"},
  };
  PutFile("a.txt", "hello\n");
  PutFile("ff.txt", "hello\n");
  fs::create_directory(Work() / "sub");
  ASSERT_EQ(::mkfifo((Work() / "ff").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((Work() / "sub" / "ff.txt").c_str(), 0644), 0);
  {
    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (Work() / "sock").string();
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(sock);
  }
  const auto before = WorkTree();
  for (const Case& c : cases) {
    for (bool reader : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reader ? ", a reader waiting" : ""));
      int readers[2] = {-1, -1};
      if (reader) {
        readers[0] = ::open((Work() / "ff").c_str(), O_RDONLY | O_NONBLOCK);
        readers[1] = ::open((Work() / "sub" / "ff.txt").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(readers[0], 0);
        ASSERT_GE(readers[1], 0);
      }
      std::optional<fs::path> printer;
      if (c.printer) printer = c.printer;
      Outcome o = RunLine(c.line, printer);
      EXPECT_TRUE(o.exited && o.status == 1) << o;
      EXPECT_EQ(o.out, c.stdout_text);
      EXPECT_EQ(o.err, "");
      EXPECT_EQ(WorkTree(), before);
      for (int fd : readers) {
        if (fd < 0) continue;
        char byte;
        EXPECT_LE(::read(fd, &byte, 1), 0) << "the FIFO got bytes";
        ::close(fd);
      }
    }
  }
}

// "> PRN" sends the command's own output to the printer, as "> NUL" sends it
// nowhere; no file of that name is made.
TEST_F(CommandTest, OutputRedirectedToThePrinter) {
  struct Case {
    const char* name;
    const char* line;
    const char* printout;
  };
  const Case cases[] = {
      {"prn", "COPY a.txt b.txt > PRN", kCopied},
      {"prn with colon", "COPY a.txt b.txt > PRN:", kCopied},
      {"lpt1", "COPY a.txt b.txt > LPT1", kCopied},
      {"glued, lower case", "COPY a.txt b.txt >lpt1:", kCopied},
      {"appended", "COPY a.txt b.txt >> prn", kCopied},
      {"after the printed file", "COPY a.txt PRN > PRN", "data        1 file(s) copied\n"},
  };
  PutFile("a.txt", "data");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(PrinterFile());
    fs::remove(Work() / "b.txt");
    Outcome o = RunLine(c.line, PrinterFile());
    EXPECT_TRUE(o.exited && o.status == 0) << o;
    EXPECT_EQ(o.out + o.err, "");
    EXPECT_EQ(ReadFile(PrinterFile()), c.printout);
    if (std::string(c.line).find("b.txt") != std::string::npos) {
      EXPECT_EQ(WorkFile("b.txt"), "data");
    }
    EXPECT_FALSE(WorkHas("PRN") || WorkHas("PRN:") || WorkHas("LPT1") || WorkHas("lpt1:") || WorkHas("prn"));
  }
}

// Through lp the output is one printout, given as lp's input once the command is
// done; a spooler that does not take it is a write fault.
TEST_F(CommandTest, OutputRedirectedToTheSpooler) {
  struct Case {
    const char* name;
    int lp_status;  // -1: no lp at all
    int status;
    const char* stdout_text;
    const char* stderr_text;
  };
  const Case cases[] = {
      {"lp takes it", 0, 0, "lp-out\n", "lp-err\n"},
      {"lp refuses", 1, 1, "lp-out\nWrite fault error writing device PRN\n", "lp-err\n"},
      {"no lp", -1, 1, "Write fault error writing device PRN\n", ""},
  };
  PutFile("a.txt", "data");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(LpStdin());
    fs::remove(Bin() / "lp");
    if (c.lp_status >= 0) InstallFakeLp(c.lp_status);
    const std::string more_path = c.lp_status >= 0 ? ":/usr/bin:/bin" : "";
    Outcome o = RunLine("COPY a.txt b.txt > PRN", std::nullopt, more_path);
    EXPECT_TRUE(o.exited && o.status == c.status) << o;
    EXPECT_EQ(o.out, c.stdout_text);
    EXPECT_EQ(o.err, c.stderr_text);
    if (c.lp_status >= 0) {
      EXPECT_EQ(ReadFile(LpArgs()), "-s\n");
      EXPECT_EQ(ReadFile(LpStdin()), kCopied);
    }
    EXPECT_EQ(WorkFile("b.txt"), "data");
    EXPECT_FALSE(WorkHas("PRN"));
  }
}

// The two files go to printers as they are: plain ASCII text lines that fit a page.
TEST(CommandDocs, ShippedFilesArePlainPrintableText) {
  for (const char* name : {"PAVOK.DOC", "PAVOK.REG"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadFile(fs::path(PAVOK_DOCS_DIR) / name);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    int line = 1;
    size_t column = 0;
    for (char c : text) {
      if (c == '\n') {
        ++line;
        column = 0;
        continue;
      }
      ++column;
      ASSERT_TRUE(c >= ' ' && c <= '~') << "line " << line << " column " << column << " byte "
                                        << static_cast<int>(static_cast<unsigned char>(c));
      ASSERT_LE(column, 79u) << "line " << line;
    }
  }
}

// The manual covers the whole interface: every routine and member by name.
TEST(CommandDocs, ManualNamesEveryRoutineAndMember) {
  const std::string text = ReadFile(fs::path(PAVOK_DOCS_DIR) / "PAVOK.DOC");
  for (const char* name : {"PavokInt", "PavokCsr", "PavokKey", "PavokLoc", "PavokPen", "PavokSet", "PavokWin",
                           "PavokComInt", "PavokComCsr", "PavokComPen", "PavokComRC", "PAVOKCOM.h", "PAVOKTRM.h"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  EXPECT_NE(ReadFile(fs::path(PAVOK_DOCS_DIR) / "PAVOK.REG").find("1.0"), std::string::npos);
}

}  // namespace
