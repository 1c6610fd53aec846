// SPDX-License-Identifier: MIT
// What the end-to-end tests look for on pavokdem's screens; the texts and their
// places come from support/demo_texts.h.
#pragma once

#include <regex>
#include <string>
#include <string_view>

#include "e2e/pty_terminal.h"
#include "support/demo_texts.h"

// The address sanitizer's build: slower, and the sanitizer has its own say on a
// crash.
#if defined(__SANITIZE_ADDRESS__)
#define PAVOK_E2E_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAVOK_E2E_SANITIZED 1
#endif
#endif

namespace pavok::e2e {

inline constexpr Duration kWait(10000);

// pavokdem in the folder of its two documents, with no interpreter, printer or
// colour choice of the caller's environment.
inline StartOptions DemoOptions() {
  StartOptions options;
  options.argv = {PAVOKDEM_PATH};
  options.working_dir = PAVOK_DOCS_DIR;
  options.env = {{"COMSPEC", std::nullopt}, {"PAVOKCMD_PRINTER", std::nullopt}, {"PAVOK_COLOURS", std::nullopt}};
  return options;
}

inline std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

inline bool IsTime(const std::string& text) {
  return std::regex_match(text, std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]"));
}

// A cell's colours as a user sees them, in PC colour numbers: the terminal's default
// foreground and background stand for the PC's normal 7 on 0, and reverse video
// swaps whatever the colours are.
inline int SeenPcFg(const ScreenCell& c) {
  const int fg = c.reverse ? c.bg : c.fg;
  return fg == -1 ? (c.reverse ? 0 : 7) : fg;
}
inline int SeenPcBg(const ScreenCell& c) {
  const int bg = c.reverse ? c.fg : c.bg;
  return bg == -1 ? (c.reverse ? 7 : 0) : bg;
}
// 7 on 0: the normal colours, explicit or the terminal's own.
inline bool Normal(const ScreenCell& c) { return SeenPcFg(c) == 7 && SeenPcBg(c) == 0; }
// 0 on 7: a highlighted box, or the default mouse cursor over a normal cell.
inline bool Inverted(const ScreenCell& c) { return SeenPcFg(c) == 0 && SeenPcBg(c) == 7; }
// In the terminal's own colours, not reversed.
inline bool DefaultColours(const ScreenCell& c) { return c.fg == -1 && c.bg == -1 && !c.reverse; }

inline bool ClockPainted(const PtyTerminal& t) {
  return IsTime(t.Text(demo_texts::kClockRow, demo_texts::kTimeCol, 8));
}

inline bool StartUpShown(const PtyTerminal& t) {
  return t.RowContains(demo_texts::kPromptRow, demo_texts::kPressAnyKey);
}

// The whole menu stands and its clock has been painted.
inline bool MenuReady(const PtyTerminal& t) {
  return t.RowContains(demo_texts::kMenuHelpRow, demo_texts::kMenuHelp) && t.RowContains(19, "└──") && ClockPainted(t);
}

// A help page with `title` stands; PageReady also has its clock painted.
inline bool PageShows(const PtyTerminal& t, std::string_view title) {
  return t.Row(demo_texts::kPageTitleRow).rfind(title, 0) == 0 &&
         t.RowContains(demo_texts::kPageReturnRow, demo_texts::kPageReturn);
}
inline bool PageReady(const PtyTerminal& t, std::string_view title) { return PageShows(t, title) && ClockPainted(t); }

// The first cell drawn outside the 80x25 frame, described; empty when none is.
inline std::string FirstCellBeyondFrame(const PtyTerminal& t) {
  for (int r = 1; r <= t.Rows(); ++r)
    for (int c = 1; c <= t.Cols(); ++c)
      if ((r > 25 || c > 80) && t.Cell(r, c).text != " ")
        return "row " + std::to_string(r) + " col " + std::to_string(c) + " '" + t.Cell(r, c).text + "'";
  return "";
}

}  // namespace pavok::e2e
