// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <optional>

namespace pavok::command {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only ASCII letters change, whatever the locale; bytes above 127 pass through as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

void SkipBlanks(std::string_view line, size_t& at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
}

// One word from `at`: up to a blank or '>' outside quotes; the quotes themselves
// are dropped. Nothing when `at` stands at the end or on a '>'.
std::optional<std::string> ReadWord(std::string_view line, size_t& at) {
  // No word differs from an empty one: `""` gets past this test and yields an empty string.
  if (at >= line.size() || line[at] == '>') return std::nullopt;
  std::string word;
  bool quoted = false;
  for (; at < line.size(); ++at) {
    char c = line[at];
    if (c == '"') {
      // Quotes may open and close inside a word, so a"b c"d reads as ab cd; an unclosed quote runs
      // to the end of the line.
      quoted = !quoted;
    } else if (!quoted && (IsBlank(c) || c == '>')) {
      break;
    } else {
      word += c;
    }
  }
  return word;
}

}  // namespace

ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  size_t at = 0;
  for (;;) {
    SkipBlanks(line, at);
    if (at >= line.size()) break;
    if (line[at] != '>') {
      // The checks above rule out the end and '>', so ReadWord has a value here and moves `at`
      // forward, which keeps the loop finite.
      parsed.words.push_back(*ReadWord(line, at));
      continue;
    }
    RedirectMode mode = RedirectMode::kReplace;
    ++at;
    if (at < line.size() && line[at] == '>') {
      mode = RedirectMode::kAppend;
      ++at;
    }
    SkipBlanks(line, at);
    std::optional<std::string> target = ReadWord(line, at);
    // Reached by "dir >" and by a third '>' in a row; words read so far stay in the result.
    if (!target) {
      parsed.syntax_error = true;
      break;
    }
    // Words may follow a target and a later redirect replaces an earlier one: "a >x b >>y" gives
    // words a and b, appending to y.
    parsed.redirect = mode;
    parsed.redirect_target = std::move(*target);
  }
  return parsed;
}

std::optional<std::string> LineOfArguments(const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  const std::string& first = args.front();
  if (first.size() < 2 || first[0] != '/' || Lower(first[1]) != 'c') return std::nullopt;
  if (first.size() > 2 && !IsBlank(first[2])) return std::nullopt;
  std::vector<std::string_view> pieces;
  // Drops the switch and one blank, so {"/c dir", "x"} becomes "dir x"; a bare "/c" gives an empty
  // line, not nullopt.
  if (first.size() > 2) pieces.push_back(std::string_view(first).substr(3));
  for (size_t i = 1; i < args.size(); ++i) pieces.push_back(args[i]);
  std::string line;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) line += ' ';
    line += pieces[i];
  }
  return line;
}

bool SameKeyword(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Lower(word[i]) != Lower(keyword[i])) return false;
  }
  return true;
}

Device DeviceOf(std::string_view name) {
  // Only one colon goes: "prn:" is the printer, "NUL::" a file.
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  if (SameKeyword(name, "PRN") || SameKeyword(name, "LPT1")) return Device::kPrinter;
  if (SameKeyword(name, "NUL")) return Device::kNull;
  return Device::kFile;
}

}  // namespace pavok::command
