// SPDX-License-Identifier: MIT
#include "compat/strace_log.h"

#include <cctype>
#include <charconv>
#include <fstream>

namespace pavok::compat {
namespace {

// A dump line: " | 00010  30 30 68 1b ...  00h.[ |": offset, the hex of up to 16
// bytes in a field 48 wide, then the bytes as text.
constexpr std::string_view kDumpStart = " | ";
// The start mark takes 3 characters, the offset 5 and the blanks after it 2.
constexpr std::size_t kHexField = 10;
constexpr std::size_t kHexWidth = 48;

// "1712345678.123456 " after the process id: the call's time, with -ttt.
std::optional<Micros> TakeStamp(std::string_view& rest) {
  Micros seconds = 0, micros = 0;
  const char* end = rest.data() + rest.size();
  auto [dot, error] = std::from_chars(rest.data(), end, seconds);
  if (error != std::errc() || dot == end || *dot != '.') return std::nullopt;
  auto [after, error2] = std::from_chars(dot + 1, end, micros);
  // The dot and exactly six digits make 7; with fewer digits the fraction would not be in
  // microseconds. On any failure `rest` is untouched, so a log without stamps still parses.
  if (error2 != std::errc() || after - dot != 7) return std::nullopt;
  rest.remove_prefix(static_cast<std::size_t>(after - rest.data()));
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return seconds * 1'000'000 + micros;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool StraceLog::Update() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return false;
  // The file is opened afresh each time, so reading resumes at the count of bytes already taken.
  in.seekg(static_cast<std::streamoff>(offset_));
  std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  offset_ += chunk.size();
  partial_ += chunk;
  std::size_t start = 0;
  for (std::size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1)
    TakeLine(std::string_view(partial_).substr(start, nl - start));
  // What follows the last newline is an incomplete line and waits for the next Update. Erasing
  // only after the loop keeps the views handed to TakeLine valid.
  partial_.erase(0, start);
  return true;
}

StraceLog::Stream StraceLog::StreamOf(std::string_view call) {
  auto paren = call.find('(');
  if (paren == std::string_view::npos) return Stream::None;
  std::string_view name = call.substr(0, paren);
  int fd = -1;
  // A first argument that is no number leaves fd at -1, which matches no stream.
  std::from_chars(call.data() + paren + 1, call.data() + call.size(), fd);
  if ((name == "write" || name == "writev") && (fd == 1 || fd == 2)) return Stream::Output;
  if (name == "read" && fd == 0) return Stream::Input;
  return Stream::None;
}

void StraceLog::TakeLine(std::string_view line) {
  // Dump lines carry no process id; they belong to the call whose line came last, which current_
  // remembers.
  if (line.starts_with(kDumpStart)) {
    TakeDump(line);
    return;
  }
  if (line.starts_with(" * ")) return;  // "N bytes in buffer K" before a writev buffer's dump
  long pid = 0;
  auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), pid);
  if (error != std::errc()) return;
  if (!first_pid_) first_pid_ = pid;
  std::string_view rest = line.substr(static_cast<std::size_t>(end - line.data()));
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  Micros time = TakeStamp(rest).value_or(0);

  Stream stream;
  if (rest.starts_with("<... ")) {
    // A resumed line does not repeat the descriptor, so the stream comes from the call's first
    // half. With no first half on record, the map yields None and the dump is ignored.
    stream = unfinished_[pid];
    unfinished_.erase(pid);
  } else if (rest.starts_with("+++ exited with ")) {
    int code = 0;
    rest.remove_prefix(16);
    std::from_chars(rest.data(), rest.data() + rest.size(), code);
    if (pid == *first_pid_) exit_code_ = code;
    current_ = Stream::None;
    return;
  } else {
    stream = StreamOf(rest);
    if (rest.ends_with("<unfinished ...>")) {
      unfinished_[pid] = stream;
      // The dump follows the resumed line, not this one.
      current_ = Stream::None;
      return;
    }
  }
  current_ = stream;
  current_time_ = time;
  write_begun_ = false;
  // Recorded before any dump arrives, so a read at end of input still leaves an entry, with empty
  // bytes.
  if (current_ == Stream::Input) inputs_.push_back(Read{{}, time});
}

void StraceLog::TakeDump(std::string_view line) {
  if (current_ == Stream::None || line.size() <= kHexField) return;
  std::string_view hex = line.substr(kHexField, kHexWidth);
  // The entry is made at the first dump line, so a write without a dump leaves none, and a dump of
  // several lines or writev buffers still counts as one write.
  if (current_ == Stream::Output && !write_begun_) {
    writes_.push_back(Write{output_.size(), current_time_});
    write_begun_ = true;
  }
  std::string& into = current_ == Stream::Output ? output_ : inputs_.back().bytes;
  // Two adjacent hex digits make a byte and are both stepped over; a blank moves on by one. "30
  // 68" gives 0x30, skips the blank, then gives 0x68.
  for (std::size_t i = 0; i + 1 < hex.size(); ++i) {
    int high = HexDigit(hex[i]);
    int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) continue;
    into += static_cast<char>(high * 16 + low);
    ++i;
  }
}

}  // namespace pavok::compat
