// SPDX-License-Identifier: MIT
// The few capabilities of the terminal's terminfo entry that the renderer uses, read
// from the compiled entry (term(5)) without a terminal library.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pavok {

// Strings come without their padding ($<...>); empty when the entry lacks them.
struct TerminfoEntry {
  bool bce = false;   // back_color_erase: an erase paints the current background
  std::string acsc;   // acs_chars: pairs of a VT100 line-drawing name and its byte
  std::string smacs;  // enter_alt_charset_mode
  std::string rmacs;  // exit_alt_charset_mode
  std::string enacs;  // ena_acs: makes the line-drawing set available
  std::string csr;    // change_scroll_region, with its parameters as written (%i%p1%d...)
  std::string ind;    // scroll_forward: index, the region up a row at its bottom
  std::string ri;     // scroll_reverse: reverse index, down a row at its top
  std::string il1;    // insert_line
  std::string dl1;    // delete_line
  std::string il;     // parm_insert_line, with its parameter
  std::string dl;     // parm_delete_line
  std::string el;     // clr_eol
  friend bool operator==(const TerminfoEntry&, const TerminfoEntry&) = default;
};

// A compiled entry, legacy (16-bit numbers) or extended (32-bit); nullopt when the
// bytes are not one. Nothing in them is trusted: sizes and offsets past the end
// make the entry unusable or leave out the one string.
std::optional<TerminfoEntry> ParseTerminfo(std::string_view file);

// Where entries are looked for, in order: $TERMINFO, ~/.terminfo, each directory of
// $TERMINFO_DIRS, then /etc/terminfo, /lib/terminfo and /usr/share/terminfo. Unset
// variables are null.
struct TerminfoPlaces {
  const char* terminfo = nullptr;
  const char* home = nullptr;
  const char* terminfo_dirs = nullptr;
};
std::vector<std::string> TerminfoDirectories(const TerminfoPlaces& places);

// The first entry for `term` that reads and parses, from dir/t/term or dir/74/term;
// nullopt when there is none, or when `term` could name a path elsewhere.
std::optional<TerminfoEntry> FindTerminfo(std::string_view term, const std::vector<std::string>& directories);

// The entry for $TERM, the places taken from the environment (not in a set-user-ID
// program).
std::optional<TerminfoEntry> LoadTerminfo();

}  // namespace pavok
