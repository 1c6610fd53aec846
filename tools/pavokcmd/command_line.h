// SPDX-License-Identifier: MIT
// Reading a command line the way the interpreter does: words separated by blanks,
// double quotes keeping a name with blanks in one word, and '>' or '>>' outside
// quotes naming where the command's own output goes. Nothing else is special:
// ';', '$', '|', '&' and the like are ordinary characters of a name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pavok::command {

enum class RedirectMode { kNone, kReplace, kAppend };

struct ParsedLine {
  std::vector<std::string> words;
  RedirectMode redirect = RedirectMode::kNone;
  std::string redirect_target;  // the last redirection given wins
  bool syntax_error = false;    // a '>' with no name after it
};

ParsedLine ParseLine(std::string_view line);

// The line from the interpreter's arguments (those after its name): "/C" or "/c",
// then the line as one argument or several words, or the switch, a blank and the
// line all in one argument, as a program that builds one command string hands
// them. Nothing without the switch.
std::optional<std::string> LineOfArguments(const std::vector<std::string>& args);

// Keywords and device names are compared without regard to case.
bool SameKeyword(std::string_view word, std::string_view keyword);

// What a destination name stands for: the printer (PRN, LPT1), the null device
// (NUL), each with or without a trailing colon, or else a file.
enum class Device { kFile, kPrinter, kNull };
Device DeviceOf(std::string_view name);

}  // namespace pavok::command
