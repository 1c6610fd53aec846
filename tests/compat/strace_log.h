// SPDX-License-Identifier: MIT
// What a program wrote to its terminal and read from it, and when, taken from the
// log that `strace -f -ttt -e trace=read,write,writev -e read=0 -e write=1,2 -o LOG`
// keeps.
//
// strace follows every write and read with a hex dump of its bytes; the dumps of
// writes to standard output and standard error are the terminal's output, those
// of reads from standard input its input. With -ttt each call's line carries the
// wall clock's time. The log may still be growing: only complete lines are taken
// in, and each Update takes in what came since the last.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pavok::compat {

// Microseconds of the wall clock since the epoch: strace's -ttt stamps, and
// `date +%s%6N` for the harness's own moments.
using Micros = std::int64_t;

class StraceLog {
 public:
  // One write to the terminal: where its bytes begin in Output(), and its time
  // (0 in a log without stamps).
  struct Write {
    std::size_t begin;
    Micros time;
  };
  struct Read {
    std::string bytes;
    Micros time;
  };

  explicit StraceLog(std::string path) : path_(std::move(path)) {}

  // Takes in the lines added since the last call; false when the log cannot be read.
  bool Update();
  // Every byte written to standard output and standard error, in order.
  const std::string& Output() const { return output_; }
  // The writes that brought bytes to Output(), in order.
  const std::vector<Write>& Writes() const { return writes_; }
  // Each read from standard input, in order; a read that got nothing has no bytes.
  const std::vector<Read>& Inputs() const { return inputs_; }
  // The exit status of the first process traced, once strace has logged it.
  std::optional<int> ExitCode() const { return exit_code_; }

  // Takes in one complete line (without its newline).
  void TakeLine(std::string_view line);

 private:
  enum class Stream { None, Output, Input };
  static Stream StreamOf(std::string_view call);
  void TakeDump(std::string_view line);

  std::string path_;
  std::uint64_t offset_ = 0;
  std::string partial_;
  Stream current_ = Stream::None;
  Micros current_time_ = 0;            // of the call whose dump comes next
  bool write_begun_ = false;           // its first bytes are in writes_
  std::map<long, Stream> unfinished_;  // by process id, a call cut in two by another's
  std::optional<long> first_pid_;
  std::optional<int> exit_code_;
  std::string output_;
  std::vector<Write> writes_;
  std::vector<Read> inputs_;
};

}  // namespace pavok::compat
