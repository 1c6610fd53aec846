// The bundled command interpreter, run as the demo runs it: a child process in a
// folder of its own, with the environment the test chooses.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCopied = "        1 file(s) copied\n";

struct Outcome {
  bool exited = false;  // false: killed by a signal
  int status = -1;
  std::string out;
  std::string err;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << (o.exited ? "exit " : "signal ") << o.status << ", stdout \"" << o.out
            << "\", stderr \"" << o.err << "\"";
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
    std::string pattern = (fs::temp_directory_path() / "pavokcmd-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directory(Work());
    fs::create_directory(Bin());
    fs::create_directory(Record());
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Work() const { return root_ / "work"; }
  fs::path Bin() const { return root_ / "bin"; }
  fs::path Record() const { return root_ / "record"; }
  fs::path PrinterFile() const { return Record() / "printer.out"; }
  fs::path LpArgs() const { return Record() / "lp.args"; }

  // Runs pavokcmd with `args` after the program name. PATH is bin/ (plus
  // `extra_path`); PAVOKCMD_PRINTER is set only when `printer` is given.
  Outcome Run(const std::vector<std::string>& args,
              const std::optional<fs::path>& printer = std::nullopt,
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
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return outcome;
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    outcome.out = ReadAll(out_path);
    outcome.err = ReadAll(err_path);
    return outcome;
  }

  Outcome RunLine(const std::string& line, const std::optional<fs::path>& printer = std::nullopt,
                  const std::string& extra_path = "") {
    return Run({"/C", line}, printer, extra_path);
  }

  // An lp in bin/ that writes its arguments to record/lp.args, one per line, says
  // something on both its streams and exits with `status`.
  void InstallFakeLp(int status) {
    fs::path lp = Bin() / "lp";
    WriteAll(lp, "#!/bin/sh\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + LpArgs().string() + "'\n"
                 "echo lp-out\n"
                 "echo lp-err >&2\n"
                 "exit " + std::to_string(status) + "\n");
    fs::permissions(lp, fs::perms::owner_all);
  }

  void PutFile(const std::string& name, const std::string& bytes) { WriteAll(Work() / name, bytes); }
  std::string WorkFile(const std::string& name) { return ReadAll(Work() / name); }
  bool WorkHas(const std::string& name) { return fs::exists(Work() / name); }

  fs::path root_;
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
    EXPECT_TRUE(ReadAll(PrinterFile()) == expected) << "after round " << round + 1;
  }
}

// Every spelling of the printer, in any case, reaches it; the keyword too.
TEST_F(CommandTest, PrinterNamesInAnyCase) {
  PutFile("a.txt", "page\n");
  const char* lines[] = {"COPY a.txt PRN", "copy a.txt prn:", "Copy a.txt LPT1",
                         "cOpY a.txt lpt1:", "COPY a.txt Prn:"};
  std::string expected;
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    Outcome o = RunLine(line, PrinterFile());
    EXPECT_TRUE(o.exited && o.status == 0) << o;
    EXPECT_EQ(o.out, kCopied);
    expected += "page\n";
    EXPECT_EQ(ReadAll(PrinterFile()), expected);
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
    EXPECT_EQ(ReadAll(LpArgs()), std::string("-s\n--\n") + c.file + "\n");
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
  EXPECT_EQ(ReadAll(PrinterFile()), "text");
  EXPECT_FALSE(fs::exists(LpArgs()));
}

TEST_F(CommandTest, CopiesBytesToAFileExactly) {
  const std::string bytes("line\r\nnul\0eof\x1a" "high\xff\n", 20);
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
  const Case cases[] = {
      {"same name", "COPY a.txt a.txt", false},
      {"other spelling", "COPY a.txt ./a.txt", false},
      {"through a link", "COPY link.txt a.txt", false},
      {"no destination", "COPY a.txt", false},
      {"printer file", "COPY a.txt PRN", true},
  };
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

// The two files go to printers as they are: plain ASCII text lines that fit a page.
TEST(CommandDocs, ShippedFilesArePlainPrintableText) {
  for (const char* name : {"PAVOK.DOC", "PAVOK.REG"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadAll(fs::path(PAVOK_DOCS_DIR) / name);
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
      ASSERT_TRUE(c >= ' ' && c <= '~') << "line " << line << " column " << column
                                        << " byte " << static_cast<int>(static_cast<unsigned char>(c));
      ASSERT_LE(column, 79u) << "line " << line;
    }
  }
}

// The manual covers the whole interface: every routine and member by name.
TEST(CommandDocs, ManualNamesEveryRoutineAndMember) {
  const std::string text = ReadAll(fs::path(PAVOK_DOCS_DIR) / "PAVOK.DOC");
  for (const char* name : {"PavokInt", "PavokCsr", "PavokKey", "PavokLoc", "PavokPen", "PavokSet",
                           "PavokWin", "PavokComInt", "PavokComCsr", "PavokComPen", "PavokComRC",
                           "PAVOKCOM.h", "PAVOKTRM.h"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  EXPECT_NE(ReadAll(fs::path(PAVOK_DOCS_DIR) / "PAVOK.REG").find("1.0"), std::string::npos);
}

}  // namespace
