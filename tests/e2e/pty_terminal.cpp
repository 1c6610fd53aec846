// SPDX-License-Identifier: MIT
#include "e2e/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/console/utf8.h"

// Runs a program on a pseudo-terminal and plays the terminal's part with libvterm. Start forks the
// child and then sets up the emulator; bytes read from the master go through Feed into libvterm,
// whose replies AnswerTerminal writes back as if typed. Nothing runs in the background, so the
// emulated screen changes only while a caller is inside a pumping, waiting or sending method, or
// calls Resize or ClearDisplay. Reap is the one place that collects the child, and the status it
// stores decides from then on whether the pid may still be signalled or looked up in /proc.
extern char** environ;

namespace pavok::e2e {
namespace {

// Output that comes after the child has ended is still in the kernel's queues; it is
// all taken in once the master stays quiet this long.
constexpr Duration kQuietAfterExit(100);
// Without a pidfd the child's end is noticed this often.
constexpr Duration kExitPollSlice(10);

// The length of `text` without a UTF-8 character cut off at its end.
std::size_t CompleteUtf8Prefix(std::string_view text) {
  // Walks back at most three bytes to the last lead byte. With a three-byte character of which two
  // bytes have come, back=1 is a continuation and back=2 is the lead; 3 > 2, so both bytes are cut
  // off. A length below 1 counts as 1, so a byte that starts no character is passed on rather than
  // held.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    auto b = static_cast<unsigned char>(text[text.size() - back]);
    if (pavok::IsUtf8Continuation(b)) continue;  // look further back for the lead
    const auto need = static_cast<std::size_t>(std::max(pavok::Utf8Length(b), 1));
    return need > back ? text.size() - back : text.size();
  }
  return text.size();
}

// Rounds down to whole milliseconds, so callers take less than 1 ms left as time up. The upper
// clamp keeps a very long timeout within the int that poll takes.
int Remaining(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

// Reads errno, so call it before anything else can change it.
std::string Describe(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// `user` is the props_ of the PtyTerminal that registered the callbacks. Returning 1 tells
// libvterm the property was accepted.
int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* props = static_cast<TerminalProps*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) props->cursor_visible = value->boolean != 0;
  if (prop == VTERM_PROP_MOUSE) props->mouse_mode = value->number;
  return 1;
}

// The slots are positional and the fourth is settermprop. libvterm keeps the pointer, so the table
// has to outlive every terminal.
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr, nullptr, nullptr, SetTermProp, nullptr, nullptr, nullptr, nullptr,
};

// The child's environment: ours, TERM for the terminal we emulate and a locale of its
// character set, then the overrides.
std::vector<std::string> ChildEnvironment(const StartOptions& options) {
  // A map holds one value per name, so each later assignment replaces the inherited one instead of
  // adding a second entry.
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    auto eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    vars[std::string(entry.substr(0, eq))] = std::string(entry.substr(eq + 1));
  }
  vars["TERM"] = "xterm-256color";
  vars["LC_ALL"] = options.utf8 ? "C.UTF-8" : "C";
  // Applied last, so a test can replace or remove even TERM and LC_ALL.
  for (const auto& [name, value] : options.env) {
    if (value) {
      vars[name] = *value;
    } else {
      vars.erase(name);
    }
  }
  std::vector<std::string> out;
  out.reserve(vars.size());
  for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
  return out;
}

// The result points into `strings`, which must stay alive and unchanged until exec. The closing
// null is the end mark execve needs.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  out.reserve(strings.size() + 1);
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Tells the parent why the child could not start.
[[noreturn]] void ChildFailed(int error_pipe) {
  // errno is saved before write can change it. _exit then skips the exit handlers and stdio
  // buffers copied from the parent, which would otherwise run or be flushed twice.
  int e = errno;
  [[maybe_unused]] ssize_t w = write(error_pipe, &e, sizeof e);
  _exit(127);
}

// In the forked child: only async-signal-safe calls until exec.
[[noreturn]] void ExecChild(int slave, int error_pipe, const StartOptions& options, char* const* argv,
                            char* const* envp) {
  // Starts a new session with the slave as controlling terminal and as descriptors 0 to 2. The
  // directory changes before execve, so a relative argv[0] is looked up from working_dir.
  if (login_tty(slave) != 0) ChildFailed(error_pipe);
  if (!options.working_dir.empty() && chdir(options.working_dir.c_str()) != 0) ChildFailed(error_pipe);
  // Ignored signals and the signal mask both survive exec, so without this the child would inherit
  // whatever the test runner had set. The ignored_signals loop has to come after it, or the
  // defaults would undo it.
  for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGCHLD, SIGWINCH, SIGTSTP}) signal(sig, SIG_DFL);
  sigset_t mask;
  sigemptyset(&mask);
  if (options.block_sighup) sigaddset(&mask, SIGHUP);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  for (int sig : options.ignored_signals) signal(sig, SIG_IGN);
  // A size limit of zero keeps a child killed by a signal from writing a core file.
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  execve(argv[0], argv, envp);
  ChildFailed(error_pipe);
}

}  // namespace

std::string ExitStatus::Describe() const {
  if (exited) return "exit status " + std::to_string(code);
  return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

PtyTerminal::PtyTerminal() = default;

PtyTerminal::~PtyTerminal() {
  // Once status_ is set the pid may belong to another process, so only an unreaped child is
  // signalled. Reap(0) blocks until it is gone and leaves no zombie.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    Reap(0);
  }
  for (int fd : {master_, slave_, pidfd_})
    if (fd >= 0) close(fd);
  if (vt_) vterm_free(vt_);
}

bool PtyTerminal::Start(const StartOptions& options, std::string* error) {
  auto failed = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // One object runs one program: pid_ stays set after the child ends, and also after a failed
  // exec.
  if (pid_ > 0) return failed("already started");
  if (options.argv.empty()) return failed("no program");
  cols_ = options.cols;
  rows_ = options.rows;

  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(cols_);
  ws.ws_row = static_cast<unsigned short>(rows_);
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return failed(Describe("openpty"));
  // The program gets the slave only as descriptors 0 to 2. If it inherited the master too,
  // CloseMaster would not hang up the terminal, because a copy would still be open.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // ReadAvailable reads until the master has nothing left, and AnswerTerminal writes without
  // polling first; on a blocking descriptor either could hang.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Set before the fork, so the child never sees the normal mode and start_modes_ records the raw
  // one.
  if (options.raw_terminal) {
    termios modes{};
    tcgetattr(slave_, &modes);
    cfmakeraw(&modes);
    tcsetattr(slave_, TCSANOW, &modes);
  }
  tcgetattr(slave_, &start_modes_);

  // The strings and pointer arrays are built before the fork, since allocating memory in the child
  // is not async-signal-safe.
  std::vector<std::string> args = options.argv;
  std::vector<std::string> env = ChildEnvironment(options);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  // Reports whether exec worked. A successful exec closes the write end through O_CLOEXEC and the
  // parent reads 0 bytes; a failure sends the child's errno.
  int error_pipe[2];
  if (pipe2(error_pipe, O_CLOEXEC) != 0) return failed(Describe("pipe2"));

  pid_ = fork();
  if (pid_ < 0) {
    close(error_pipe[0]);
    close(error_pipe[1]);
    return failed(Describe("fork"));
  }
  if (pid_ == 0) ExecChild(slave_, error_pipe[1], options, argv.data(), envp.data());

  // The parent's own copy of the write end must go first, or the read below would never see end of
  // file.
  close(error_pipe[1]);
  int child_errno = 0;
  ssize_t got;
  while ((got = read(error_pipe[0], &child_errno, sizeof child_errno)) < 0 && errno == EINTR) {
  }
  close(error_pipe[0]);
  if (got > 0) {
    // Collects the child that ended in ChildFailed. errno is set afterwards because waitpid may
    // change it and Describe reads it.
    Reap(0);
    errno = child_errno;
    return failed(Describe(("starting " + options.argv[0]).c_str()));
  }
  // Gives -1 where the kernel lacks the call; WaitExit then checks in short slices instead.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));

  vt_ = vterm_new(rows_, cols_);
  utf8_ = options.utf8;
  vterm_set_utf8(vt_, utf8_ ? 1 : 0);
  screen_ = vterm_obtain_screen(vt_);
  // Registered before the reset, so properties the reset reports already reach props_.
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, &props_);
  vterm_screen_reset(screen_, 1);
  return true;
}

// Options 0 waits for the end, WNOHANG only looks. The status is kept because a second waitpid for
// the same child would fail.
bool PtyTerminal::Reap(int options) {
  if (status_) return true;
  if (pid_ <= 0) return false;
  int raw = 0;
  pid_t got;
  while ((got = waitpid(pid_, &raw, options)) < 0 && errno == EINTR) {
  }
  if (got != pid_) return false;
  status_ = WIFEXITED(raw) ? ExitedWith(WEXITSTATUS(raw)) : KilledBy(WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  return true;
}

bool PtyTerminal::Running() { return pid_ > 0 && !Reap(WNOHANG); }

// The byte count, log and observer get each read as it came, which may end in the middle of a
// character; only libvterm's input is held back to whole characters.
void PtyTerminal::Feed(const char* bytes, std::size_t len) {
  bytes_received_ += len;
  read_log_.push_back({Clock::now(), len, std::chrono::system_clock::now()});
  if (observer_) observer_(std::string_view(bytes, len));
  // libvterm 0.1 garbles a character whose UTF-8 bytes are split between two writes
  // (and then writes the rest of the row a cell off), so a character cut off at the
  // end of a read waits for its rest.
  std::string text = std::move(utf8_tail_);
  text.append(bytes, len);
  std::size_t whole = utf8_ ? CompleteUtf8Prefix(text) : text.size();
  utf8_tail_ = text.substr(whole);
  vterm_input_write(vt_, text.data(), whole);
  // Replies go out at once, since the program may be waiting for one before it writes more.
  AnswerTerminal();
}

void PtyTerminal::AnswerTerminal() {
  char buf[256];
  std::size_t n;
  while ((n = vterm_output_read(vt_, buf, sizeof buf)) > 0) pending_answer_.append(buf, n);
  // What does not fit stays queued in order. Answers count in bytes_sent_ because the program
  // reads them like keys, and InputTakenSince compares against that total.
  while (!pending_answer_.empty() && master_ >= 0) {
    ssize_t w = write(master_, pending_answer_.data(), pending_answer_.size());
    if (w <= 0) break;  // full for now; tried again at the next pump
    pending_answer_.erase(0, static_cast<std::size_t>(w));
    bytes_sent_ += static_cast<std::size_t>(w);
  }
}

bool PtyTerminal::ReadAvailable() {
  if (master_ < 0) return false;
  bool any = false;
  char buf[65536];
  for (;;) {
    ssize_t n = read(master_, buf, sizeof buf);
    if (n > 0) {
      Feed(buf, static_cast<std::size_t>(n));
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // EAGAIN: nothing more now; EIO: nobody holds the slave
  }
  // Retries an answer left over from an earlier call even when no new output came.
  if (!pending_answer_.empty()) AnswerTerminal();
  return any;
}

bool PtyTerminal::Pump(Duration timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    // Reading comes before the deadline check, so a zero timeout still takes in what is already
    // there.
    if (ReadAvailable()) return true;
    int left = Remaining(deadline);
    if (left == 0) return false;
    pollfd fds[2] = {{master_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
    // A child that ended wakes the pidfd; the wait goes on for its late output.
    bool watch_child = pidfd_ >= 0 && !status_;
    // A pidfd stays readable after the child's end, so once it is reaped it is left out; otherwise
    // poll would return at once every time round.
    int r = poll(fds, watch_child ? 2 : 1, left);
    if (r < 0 && errno != EINTR) return false;
    if (watch_child && (fds[1].revents & POLLIN)) Reap(WNOHANG);
    // A hang-up with nothing left to read would also wake poll immediately and for good, so the
    // wait ends here.
    if (r > 0 && !(fds[0].revents & POLLIN) && (fds[0].revents & (POLLHUP | POLLERR))) return false;
  }
}

void PtyTerminal::PumpFor(Duration period) {
  auto deadline = Clock::now() + period;
  // Pump ends early, before its deadline, only when the terminal hung up.
  for (int left; (left = Remaining(deadline)) > 0;)
    if (!Pump(Duration(left)) && Remaining(deadline) > 0) return;
}

bool PtyTerminal::WaitFor(const std::function<bool()>& done, Duration timeout) {
  auto deadline = Clock::now() + timeout;
  if (done()) return true;
  for (;;) {
    int left = Remaining(deadline);
    if (left == 0) return done();
    // After the child's end only its late output can still change the screen.
    if (!Running()) {
      // Each batch that arrives starts a new quiet period; the loop stops after 100 ms without
      // output.
      while (Pump(kQuietAfterExit)) {
      }
      return done();
    }
    // Short slices let Running notice the child's end even without a pidfd.
    Pump(Duration(std::min(left, 50)));
    if (done()) return true;
  }
}

std::optional<ExitStatus> PtyTerminal::WaitExit(Duration timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    if (Reap(WNOHANG)) {
      while (Pump(kQuietAfterExit)) {
      }
      return status_;
    }
    int left = Remaining(deadline);
    if (left == 0) return std::nullopt;
    if (pidfd_ < 0) left = std::min<int>(left, static_cast<int>(kExitPollSlice.count()));
    pollfd fds[2] = {{pidfd_, POLLIN, 0}, {master_, POLLIN, 0}};
    int r = poll(fds, 2, left);
    // Output is taken in while waiting, because a child blocked on a full terminal queue could
    // never reach its exit.
    if (r > 0 && (fds[1].revents & POLLIN)) ReadAvailable();
  }
}

bool PtyTerminal::Send(std::string_view bytes, Duration timeout) { return SendSome(bytes, timeout) == bytes.size(); }

std::size_t PtyTerminal::SendSome(std::string_view bytes, Duration timeout) {
  auto deadline = Clock::now() + timeout;
  const std::size_t all = bytes.size();
  while (!bytes.empty()) {
    if (master_ < 0 || !Running()) break;
    pollfd fd{master_, POLLIN | POLLOUT, 0};
    // Capped at 50 ms so a child that ends without reading is noticed before the whole timeout has
    // passed.
    int r = poll(&fd, 1, std::min(Remaining(deadline), 50));
    if (r < 0 && errno != EINTR) break;
    // A program stuck writing its output will not read its input, so its output is drained before
    // more is sent.
    if (fd.revents & POLLIN) ReadAvailable();
    if (fd.revents & POLLOUT) {
      ssize_t w = write(master_, bytes.data(), std::min<std::size_t>(bytes.size(), 4096));
      if (w > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(w));
        bytes_sent_ += static_cast<std::size_t>(w);
      }
    }
    // Checked after the write, so even a zero timeout makes one attempt.
    if (!bytes.empty() && Remaining(deadline) == 0) break;
  }
  return all - bytes.size();
}

// SgrPress(10, 5) gives ESC [<0;10;5M: button, column, row.
std::string PtyTerminal::SgrPress(int col, int row, int button) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) + "M";
}

// The final lower-case m marks the release; the button number stays the same.
std::string PtyTerminal::SgrRelease(int col, int row, int button) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) + "m";
}

// 35 is the motion flag 32 plus 3 for no button held.
std::string PtyTerminal::SgrMotion(int col, int row) {
  return "\x1b[<35;" + std::to_string(col) + ";" + std::to_string(row) + "M";
}

std::string PtyTerminal::SgrClick(int col, int row, int button) {
  return SgrPress(col, row, button) + SgrRelease(col, row, button);
}

std::string PtyTerminal::TerminalMouseMove(int col, int row) {
  // Empties libvterm's output buffer of earlier replies first, so the returned string holds only
  // this event's report. The report is returned, not sent.
  AnswerTerminal();
  vterm_mouse_move(vt_, row - 1, col - 1, VTERM_MOD_NONE);
  std::string out;
  char buf[256];
  std::size_t n;
  while ((n = vterm_output_read(vt_, buf, sizeof buf)) > 0) out.append(buf, n);
  return out;
}

// The event happens where the last TerminalMouseMove put the pointer.
std::string PtyTerminal::TerminalMouseButton(int button, bool pressed) {
  AnswerTerminal();
  vterm_mouse_button(vt_, button, pressed, VTERM_MOD_NONE);
  std::string out;
  char buf[256];
  std::size_t n;
  while ((n = vterm_output_read(vt_, buf, sizeof buf)) > 0) out.append(buf, n);
  return out;
}

void PtyTerminal::Resize(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
  vterm_set_size(vt_, rows, cols);
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(cols);
  ws.ws_row = static_cast<unsigned short>(rows);
  // The kernel sends SIGWINCH only when the size really differs from the one it holds.
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &ws);
}

// Goes straight to libvterm, past Feed, so it shows up in neither the byte count nor the read log,
// and the observer is not called.
void PtyTerminal::ClearDisplay() {
  // Cursor and pen saved around the erase, so the program's idea of them still holds.
  // clang-format off
  constexpr std::string_view kErase = "\x1b" "7\x1b[2J\x1b" "8";
  // clang-format on
  vterm_input_write(vt_, kErase.data(), kErase.size());
}

void PtyTerminal::Kill(int sig) {
  // Running reaps an ended child first, so the signal cannot reach a stranger that was given the
  // same pid.
  if (Running()) kill(pid_, sig);
}

void PtyTerminal::CloseMaster() {
  if (master_ >= 0) close(master_);
  // With -1 here reading and sending stop early and poll skips the entry; a second call does
  // nothing.
  master_ = -1;
}

ScreenCell PtyTerminal::Cell(int row, int col) const {
  // Cells off the screen read as blanks, so Text(1, 79, 4) on 80 columns gives two real cells and
  // two spaces.
  if (row < 1 || row > rows_ || col < 1 || col > cols_) return ScreenCell{};
  return ReadCell(screen_, row, col);
}

// The result is UTF-8, so a byte offset in it equals a column offset only while the cells before
// it are ASCII.
std::string PtyTerminal::Text(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len; ++c) out += Cell(row, c).text;
  return out;
}

std::string PtyTerminal::Row(int row) const { return Text(row, 1, cols_); }

std::string PtyTerminal::Dump() const {
  std::ostringstream out;
  for (int r = 1; r <= rows_; ++r) {
    std::string text = Row(r);
    // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which erases the
    // whole text.
    text.erase(text.find_last_not_of(' ') + 1);
    out << (r < 10 ? " " : "") << r << "|" << text << "\n";
  }
  return out.str();
}

bool PtyTerminal::RowContains(int row, std::string_view text) const { return Row(row).find(text) != std::string::npos; }

int PtyTerminal::FindRow(std::string_view text) const {
  for (int r = 1; r <= rows_; ++r)
    if (RowContains(r, text)) return r;
  return 0;
}

// libvterm counts from 0, this class from 1. Before Start the answer is (1, 1).
std::pair<int, int> PtyTerminal::CursorPosition() const {
  VTermPos pos{0, 0};
  if (vt_) vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.row + 1, pos.col + 1};
}

bool PtyTerminal::PenIsDefault() const {
  if (!vt_) return true;
  VTermState* state = vterm_obtain_state(vt_);
  VTermValue fg{}, bg{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
  if (!VTERM_COLOR_IS_DEFAULT_FG(&fg.color) || !VTERM_COLOR_IS_DEFAULT_BG(&bg.color)) return false;
  for (VTermAttr attr : {VTERM_ATTR_BOLD, VTERM_ATTR_UNDERLINE, VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE}) {
    VTermValue value{};
    vterm_state_get_penattr(state, attr, &value);
    // Underline is a number and the others are booleans, but both are int members of one union, so
    // `number` serves for all four.
    if (value.number != 0) return false;
  }
  return true;
}

std::optional<termios> PtyTerminal::Modes() const {
  termios modes{};
  if (slave_ < 0 || tcgetattr(slave_, &modes) != 0) return std::nullopt;
  return modes;
}

std::optional<std::uint64_t> PtyTerminal::BytesReadByProgram() const {
  // Once the child is reaped its /proc entry is gone and the pid may be reused.
  if (pid_ <= 0 || status_) return std::nullopt;
  // The main thread's own count: the process's would add the reads of every child
  // it has reaped (the printer commands).
  std::ifstream io("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/io");
  std::string name;
  std::uint64_t value = 0;
  // Each line is a name and a number, such as "rchar: 5000", so reading in pairs steps line by
  // line.
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return std::nullopt;
}

PtyTerminal::InputMark PtyTerminal::MarkInput() const { return {BytesReadByProgram().value_or(0), bytes_sent_}; }

// With a mark of read 5000 and sent 20, sending 3 more bytes makes this true once the program's
// count reaches 5003. An unreadable count gives false.
bool PtyTerminal::InputTakenSince(const InputMark& mark) const {
  auto read = BytesReadByProgram();
  return read && *read - mark.read >= bytes_sent_ - mark.sent;
}

std::size_t PtyTerminal::PendingInput() const {
  int n = 0;
  if (slave_ < 0 || ioctl(slave_, FIONREAD, &n) != 0 || n < 0) return 0;
  return static_cast<std::size_t>(n);
}

bool PtyTerminal::WriteAsProgram(std::string_view bytes) {
  // The slave is a blocking descriptor: more bytes than the kernel can queue would wait until
  // someone reads the master.
  return slave_ >= 0 && write(slave_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::optional<ProcessUsage> PtyTerminal::Usage() const {
  if (pid_ <= 0 || status_) return std::nullopt;
  const std::string dir = "/proc/" + std::to_string(pid_);
  std::ifstream stat_file(dir + "/stat");
  std::string stat((std::istreambuf_iterator<char>(stat_file)), std::istreambuf_iterator<char>());
  // The command name may itself hold spaces and parentheses, so the last ')' is the one that ends
  // it.
  auto paren = stat.rfind(')');
  if (paren == std::string::npos) return std::nullopt;
  // After the command name: state is field 3; utime and stime are fields 14 and 15.
  std::istringstream fields(stat.substr(paren + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  ProcessUsage usage;
  // At 100 ticks a second, 250 ticks make 2.5 s. This is the fallback, replaced below when the
  // scheduler's run time can be read.
  usage.cpu_seconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  // The scheduler's own figures, summed over the threads: run time in nanoseconds,
  // where the clock ticks above are too coarse for an idle program, and switches.
  unsigned long long run_ns = 0;
  bool have_run_ns = false;
  // With an error code, a task directory that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code no_tasks;
  for (const auto& task : std::filesystem::directory_iterator(dir + "/task", no_tasks)) {
    std::ifstream schedstat(task.path() / "schedstat");
    unsigned long long ns = 0;
    if (schedstat >> ns) {
      run_ns += ns;
      have_run_ns = true;
    }
    std::ifstream task_status(task.path() / "status");
    for (std::string line; std::getline(task_status, line);) {
      // rfind from position 0 matches only at the start of the line, so the nonvoluntary line does
      // not count here as well. 24 and 27 are the lengths of the two labels.
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) usage.voluntary_switches += std::stol(line.substr(24));
      if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) usage.involuntary_switches += std::stol(line.substr(27));
    }
  }
  if (have_run_ns) usage.cpu_seconds = static_cast<double>(run_ns) / 1e9;
  std::ifstream status_file(dir + "/status");
  std::string line;
  while (std::getline(status_file, line)) {
    // stol skips the leading blanks and stops before the unit. If the line is missing, the field
    // keeps its -1.
    if (line.rfind("VmRSS:", 0) == 0) usage.rss_kib = std::stol(line.substr(6));
    if (line.rfind("VmHWM:", 0) == 0) usage.hwm_kib = std::stol(line.substr(6));
  }
  return usage;
}

}  // namespace pavok::e2e
