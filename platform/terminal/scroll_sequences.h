// SPDX-License-Identifier: MIT
// The sequences that move rows and erase them, for the renderer: a scroll region
// (DECSTBM), lines inserted and deleted (IL, DL) and the erase to the end of a line
// (EL).
#pragma once

#include "platform/terminal/sequences.h"

namespace pavok::seq {

// CSI top ; bottom r: index and reverse index scroll these rows only. The cursor
// goes home.
template <typename Out>
constexpr void AppendScrollRegion(Out& out, int top, int bottom) {
  AppendCsi(out);
  AppendNumber(out, top);
  out.push_back(';');
  AppendNumber(out, bottom);
  out.push_back('r');
}

// CSI r: the whole screen scrolls again. The cursor goes home.
template <typename Out>
constexpr void AppendScrollRegionReset(Out& out) {
  AppendCsi(out);
  out.push_back('r');
}

// CSI n L (insert) or CSI n M (delete) lines at the cursor's row: the rows below it
// move down or up, to the bottom of the screen. 1 is the default and is left out.
template <typename Out>
constexpr void AppendLineChange(Out& out, int n, bool insert) {
  AppendCount(out, n, insert ? 'L' : 'M');
}

// CSI K: from the cursor to the end of its line.
template <typename Out>
constexpr void AppendEraseLine(Out& out) {
  AppendCsi(out);
  out.push_back('K');
}

}  // namespace pavok::seq
