// SPDX-License-Identifier: MIT
// System services: the command interpreter, and the two ways a program ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pavok {

// Runs the command interpreter (COMSPEC, else the bundled one) with "/C" and the
// line, and waits; the outcome is ignored. One that cannot be started gives
// FatalStop(7) when memory is short, else FatalStop(5).
void RunCommand(std::string_view line);

// The interpreter used when COMSPEC is unset: by default `pavokcmd` beside the
// program's own executable.
void SetDefaultInterpreter(std::string path);
std::string DefaultInterpreter();

// Exit status 0; the screen is left unchanged; the text cursor shows again. When
// the screen cannot be written (headless, onto a full disk), a message on the
// standard error and exit status 1.
[[noreturn]] void EndProgram();

// The fatal-error report over what the screen shows, a key wait when input and
// output are both the terminal, then as EndProgram().
[[noreturn]] void FatalStop(int code);

// The report's text: a line break (code 13), the message, " in module PAVOKDEM at
// address ", the address, a line break.
std::string FatalReport(int code);
std::vector<std::string> FatalReportPieces(int code);  // as they are written
std::string_view FatalMessage(int code);

// Every end of the program leaves through here. The default ends the process; a
// test installs one that throws instead, to see the end and the final screen.
using ExitHandler = void (*)(int status);
void SetExitHandler(ExitHandler handler);  // nullptr restores the default
[[noreturn]] void LeaveProgram(int status);

}  // namespace pavok
