// SPDX-License-Identifier: MIT
// A program on a pseudo-terminal, with libvterm as the terminal it talks to.
//
// The end-to-end tests and the terminal benchmarks use it: start the real program,
// write keys and mouse reports into it, and read back the cells, colours and modes
// the terminal ends up showing. Every wait is bounded; nothing here depends on a
// test framework.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/screen_cell.h"

struct VTerm;
struct VTermScreen;

namespace pavok::e2e {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::milliseconds;

struct StartOptions {
  std::vector<std::string> argv;  // argv[0] is the program's path
  // Applied over this process's environment after TERM=xterm-256color and the
  // locale (LC_ALL) of the terminal's character set: a value sets the variable,
  // nullopt removes it.
  std::vector<std::pair<std::string, std::optional<std::string>>> env;
  std::string working_dir;  // empty: this process's
  int cols = 80;
  int rows = 25;
  // The terminal reads UTF-8 and the child's locale is C.UTF-8; false: an 8-bit
  // terminal, as xterm is under LANG=C, and the C locale.
  bool utf8 = true;
  // The terminal starts with echo, line editing and signal keys off instead of in
  // its normal mode.
  bool raw_terminal = false;
  // SIGHUP blocked in the child, so a hang-up shows only as end of input.
  bool block_sighup = false;
  // Signals the child starts with ignored, as under nohup.
  std::vector<int> ignored_signals;
};

// How the child ended.
struct ExitStatus {
  bool exited = false;  // exit() with `code`, else killed by `signal`
  int code = 0;
  int signal = 0;
  std::string Describe() const;
  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};
inline ExitStatus ExitedWith(int code) { return {true, code, 0}; }
inline ExitStatus KilledBy(int sig) { return {false, 0, sig}; }

// One read from the terminal's master side.
struct ReadRecord {
  Clock::time_point when;
  std::size_t bytes;
  std::chrono::system_clock::time_point wall;  // the same moment on the realtime clock
};

// The child's figures from /proc.
struct ProcessUsage {
  double cpu_seconds = 0;         // user + system, all threads
  long voluntary_switches = 0;    // the threads went to sleep: one wakeup each
  long involuntary_switches = 0;  // the threads were preempted
  long rss_kib = -1;              // VmRSS, -1 when not shown (a zombie)
  long hwm_kib = -1;              // VmHWM, the peak
};

// The terminal's modes that libvterm reports as they change.
struct TerminalProps {
  bool cursor_visible = true;
  int mouse_mode = 0;
};

class PtyTerminal {
 public:
  PtyTerminal();
  // A child still running is killed (SIGKILL) and reaped.
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Starts the program on a new terminal of the given size. False, with the reason
  // in `error`, when the terminal or the program cannot be started.
  bool Start(const StartOptions& options, std::string* error = nullptr);
  bool Running();  // reaps the child when it has ended

  // Writes all of `bytes`, taking in the program's output meanwhile so neither side
  // blocks the other. False when it could not all be written within `timeout`.
  bool Send(std::string_view bytes, Duration timeout = Duration(10000));
  // As Send, but returns how many bytes went in before `timeout` (a program that
  // reads nothing more leaves the rest unsent).
  std::size_t SendSome(std::string_view bytes, Duration timeout);
  // An SGR mouse report at a cell (from 1): button 0 left, 1 middle, 2 right.
  static std::string SgrPress(int col, int row, int button = 0);
  static std::string SgrRelease(int col, int row, int button = 0);
  static std::string SgrMotion(int col, int row);
  // Press and release at one cell.
  static std::string SgrClick(int col, int row, int button = 0);
  // What this terminal itself sends for mouse events in the modes the program set
  // (nothing while reporting is off); button 1 left, 2 middle, 3 right.
  std::string TerminalMouseMove(int col, int row);
  std::string TerminalMouseButton(int button, bool pressed);

  // New size for the terminal and the kernel's idea of it (the child gets SIGWINCH).
  void Resize(int cols, int rows);
  // The terminal forgets what it shows, as some do on a resize: all cells blank.
  void ClearDisplay();

  // Takes in output, waiting up to `timeout` for the first bytes; true when some came.
  bool Pump(Duration timeout);
  // Takes in all output for the whole of `period`, however much comes.
  void PumpFor(Duration period);
  // Pumps until `done` holds or `timeout` passes; `done` is tried after every read.
  bool WaitFor(const std::function<bool()>& done, Duration timeout);
  // Pumps until the child ends; nullopt when it has not ended within `timeout`.
  // Output written before the end is all taken in.
  std::optional<ExitStatus> WaitExit(Duration timeout);
  std::optional<ExitStatus> Status() const { return status_; }
  void Kill(int sig);
  // Closes the master side: the terminal hangs up.
  void CloseMaster();

  // The screen, rows and columns from 1.
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  ScreenCell Cell(int row, int col) const;
  // The texts of `len` cells from (row, col); of a whole row; of every row.
  std::string Text(int row, int col, int len) const;
  std::string Row(int row) const;
  std::string Dump() const;  // numbered rows, trailing blanks left out
  bool RowContains(int row, std::string_view text) const;
  // The first row that holds `text`, 0 for none.
  int FindRow(std::string_view text) const;
  bool CursorVisible() const { return props_.cursor_visible; }
  // Where the terminal's cursor stands: row, column.
  std::pair<int, int> CursorPosition() const;
  // The pen new text would get: default colours, no attributes.
  bool PenIsDefault() const;
  int MouseMode() const { return props_.mouse_mode; }  // VTERM_PROP_MOUSE_*

  // The terminal's modes as the child left them, read through the slave side;
  // nullopt once the terminal is hung up.
  std::optional<termios> Modes() const;
  // The modes the terminal had when the child started.
  const termios& StartModes() const { return start_modes_; }
  // Bytes in the terminal's input queue that the program has not read yet. Bytes
  // just written may not have reached that queue: zero right after Send does not
  // prove the program read them.
  std::size_t PendingInput() const;
  // Every byte sent to the program from a mark on has been read by it. The count is
  // the kernel's of all the program's own reads, so a mark is taken once it reads
  // nothing but the terminal (on the menu, say: its start-up files are read).
  struct InputMark {
    std::uint64_t read = 0;
    std::size_t sent = 0;
  };
  InputMark MarkInput() const;
  bool InputTakenSince(const InputMark& mark) const;
  std::optional<std::uint64_t> BytesReadByProgram() const;  // rchar of its main thread

  // Output figures for benchmarks.
  std::size_t BytesReceived() const { return bytes_received_; }
  const std::vector<ReadRecord>& ReadLog() const { return read_log_; }
  void ClearReadLog() { read_log_.clear(); }
  // Called with each chunk read from the program, before the terminal takes it.
  void SetOutputObserver(std::function<void(std::string_view)> observer) { observer_ = std::move(observer); }
  std::optional<ProcessUsage> Usage() const;
  // The master side, for a caller that waits on several terminals at once and then
  // reads the ready ones with Pump.
  int MasterFd() const { return master_; }
  // Writes `bytes` into the slave side as the program would: times the read path.
  bool WriteAsProgram(std::string_view bytes);

 private:
  // Reads what the master has; true when bytes came.
  bool ReadAvailable();
  void Feed(const char* bytes, std::size_t len);
  void AnswerTerminal();  // libvterm's replies go back to the program
  bool Reap(int options);

  int master_ = -1;
  int slave_ = -1;  // kept open so the modes can be read and output is never lost
  int pidfd_ = -1;
  termios start_modes_{};
  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int cols_ = 80;
  int rows_ = 25;
  TerminalProps props_;
  std::size_t bytes_received_ = 0;
  std::size_t bytes_sent_ = 0;  // written to the program, keys and the terminal's answers
  std::vector<ReadRecord> read_log_;
  std::function<void(std::string_view)> observer_;
  std::string pending_answer_;
  bool utf8_ = true;
  std::string utf8_tail_;  // a character's first bytes, waiting for the rest
};

}  // namespace pavok::e2e
