// SPDX-License-Identifier: MIT
// The control sequences Pavok sends to the terminal: one named constant per mode
// and one way to build each sequence, for the tty code, the renderer and the hosts.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace pavok::seq {

// DEC private modes, set with CSI ? n h and reset with CSI ? n l.
enum class Mode : int {
  kAutowrap = 7,
  kCursorVisible = 25,
  kMouseButtons = 1000,     // presses and releases
  kMouseDrag = 1002,        // motion while a button is held
  kMouseMotion = 1003,      // any motion
  kMouseSgr = 1006,         // reports as CSI < b ; col ; row M/m
  kMouseUrxvt = 1015,       // reports as CSI b ; col ; row M, for terminals without 1006
  kMouseSgrPixels = 1016,   // SGR reports in pixels of the terminal's own cells
  kMetaSendsEscape = 1036,  // xterm: Alt with a key sends ESC and the key
};

// The kitty keyboard protocol: its enhancement flags are pushed on a stack of the
// terminal's with CSI > flags u and popped with CSI < u. "Disambiguate" sends Esc,
// and keys with Alt or Ctrl, as CSI code ; modifiers u. Terminals that do not know
// the protocol ignore both.
inline constexpr int kKittyDisambiguate = 1;

// Select graphic rendition parameters (CSI ... m).
inline constexpr int kSgrReset = 0;  // also what CSI m with no parameter means
inline constexpr int kSgrBlink = 5;
inline constexpr int kSgrReverse = 7;
inline constexpr int kSgrNoBlink = 25;
inline constexpr int kSgrNoReverse = 27;
inline constexpr int kSgrForeground = 30;  // + ANSI colour 0-7
inline constexpr int kSgrDefaultForeground = 39;
inline constexpr int kSgrBackground = 40;  // + ANSI colour 0-7
inline constexpr int kSgrDefaultBackground = 49;
inline constexpr int kSgrBrightForeground = 90;  // + ANSI colour 0-7

// Cursor shapes (DECSCUSR, CSI n SP q).
enum class CursorShape : int { kDefault = 0, kBlock = 2, kUnderline = 4 };

inline constexpr char kEsc = '\x1b';

// Appends sequences to `out`: a std::string, or a Fixed for the signal handlers,
// which may not allocate.
template <typename Out>
constexpr void AppendNumber(Out& out, int n) {
  char digits[12] = {};
  int count = 0;
  unsigned value = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (n < 0) out.push_back('-');
  while (count > 0) out.push_back(digits[--count]);
}

template <typename Out>
constexpr void AppendCsi(Out& out) {
  out.push_back(kEsc);
  out.push_back('[');
}

// CSI ? mode final: what is done to a private mode.
template <typename Out>
constexpr void AppendPrivateMode(Out& out, Mode mode, char final) {
  AppendCsi(out);
  out.push_back('?');
  AppendNumber(out, static_cast<int>(mode));
  out.push_back(final);
}

// CSI n final, for a count whose default is 1: 1 is left out.
template <typename Out>
constexpr void AppendCount(Out& out, int n, char final) {
  AppendCsi(out);
  if (n != 1) AppendNumber(out, n);
  out.push_back(final);
}

template <typename Out>
constexpr void AppendMode(Out& out, Mode mode, bool on) {
  AppendPrivateMode(out, mode, on ? 'h' : 'l');
}

template <typename Out>
constexpr void AppendKittyKeysPush(Out& out, int flags) {
  AppendCsi(out);
  out.push_back('>');
  AppendNumber(out, flags);
  out.push_back('u');
}

template <typename Out>
constexpr void AppendKittyKeysPop(Out& out) {
  AppendCsi(out);
  out.push_back('<');
  out.push_back('u');
}

// DECRQM, the question whether a private mode is known and set (CSI ? n $ p); the
// terminal answers CSI ? n ; v $ y: v 0 not known, 1 set, 2 reset, 3 and 4 the same
// for good.
template <typename Out>
constexpr void AppendModeQuery(Out& out, Mode mode) {
  AppendCsi(out);
  out.push_back('?');
  AppendNumber(out, static_cast<int>(mode));
  out.push_back('$');
  out.push_back('p');
}

// The size of the terminal's character cell in pixels (CSI 16 t); the terminal
// answers CSI 6 ; height ; width t.
inline constexpr int kReportCellSize = 16;
inline constexpr int kCellSizeReply = 6;
template <typename Out>
constexpr void AppendCellSizeQuery(Out& out) {
  AppendCsi(out);
  AppendNumber(out, kReportCellSize);
  out.push_back('t');
}

// xterm's save (CSI ? n s) and restore (CSI ? n r) of a private mode's setting.
template <typename Out>
constexpr void AppendModeSave(Out& out, Mode mode, bool save) {
  AppendPrivateMode(out, mode, save ? 's' : 'r');
}

// CSI p ; p ... m.
template <typename Out>
constexpr void AppendSgr(Out& out, std::span<const int> parameters) {
  AppendCsi(out);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) out.push_back(';');
    AppendNumber(out, parameters[i]);
  }
  out.push_back('m');
}
template <typename Out>
constexpr void AppendSgr(Out& out, std::initializer_list<int> parameters) {
  AppendSgr(out, std::span<const int>(parameters.begin(), parameters.size()));
}

// CSI m: every rendition back to the terminal's defaults.
template <typename Out>
constexpr void AppendSgrReset(Out& out) {
  AppendSgr(out, std::span<const int>());
}

template <typename Out>
constexpr void AppendCursorShape(Out& out, CursorShape shape) {
  AppendCsi(out);
  AppendNumber(out, static_cast<int>(shape));
  out.push_back(' ');
  out.push_back('q');
}

// The absolute move to a cell (from 1), leaving out the parameters that are 1.
template <typename Out>
constexpr void AppendCursorMove(Out& out, int row, int col) {
  AppendCsi(out);
  if (row != 1) AppendNumber(out, row);
  if (col != 1) {
    out.push_back(';');
    AppendNumber(out, col);
  }
  out.push_back('H');
}

// A move by n columns, forward (CUF) or back (CUB); 1 is the default and is left out.
template <typename Out>
constexpr void AppendColumnMove(Out& out, int n, bool forward) {
  AppendCount(out, n, forward ? 'C' : 'D');
}

// Counts bytes instead of keeping them: the lengths of moves, for choosing the
// cheapest.
struct ByteCounter {
  int size = 0;
  constexpr void push_back(char) { ++size; }
};
constexpr int CursorMoveCost(int row, int col) {
  ByteCounter counter;
  AppendCursorMove(counter, row, col);
  return counter.size;
}
constexpr int ColumnMoveCost(int n) {
  ByteCounter counter;
  AppendColumnMove(counter, n, true);
  return counter.size;
}
constexpr int SgrCost(std::span<const int> parameters) {
  ByteCounter counter;
  AppendSgr(counter, parameters);
  return counter.size;
}

// Home and erase the whole display.
template <typename Out>
constexpr void AppendClearScreen(Out& out) {
  AppendCursorMove(out, 1, 1);
  AppendCsi(out);
  out.push_back('2');
  out.push_back('J');
}

// A sequence made at compile time: plain bytes, safe to write from a signal handler.
class Fixed {
 public:
  constexpr void push_back(char c) { bytes_[size_++] = c; }
  constexpr const char* data() const { return bytes_.data(); }
  constexpr std::size_t size() const { return size_; }
  constexpr std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 128> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace pavok::seq
