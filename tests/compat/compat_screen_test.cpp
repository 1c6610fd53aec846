// SPDX-License-Identifier: MIT
// The screen reader's own tests: a wrong reading here would pass or fail a terminal
// for the wrong reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "compat/action_timing.h"
#include "compat/cell_geometry.h"
#include "compat/dec_modes.h"
#include "compat/demo_layout.h"
#include "compat/log_replay.h"
#include "compat/replayed_screen.h"
#include "compat/screen_checks.h"
#include "compat/screenshot.h"
#include "compat/strace_log.h"
#include "compat/theme_colours.h"
#include "support/demo_texts.h"
#include "support/scratch_folder.h"

namespace pavok::compat {
namespace {

// Feeds hand-written strace lines and escape sequences to the log reader, the replayed screen, the
// timers and the checks, and compares the results with values worked out by hand. The timing tests
// build a log with Call and Take, replay it through LogReplay into an ActionTimer and pass its
// stamps to Judge; the screen tests feed a ReplayedScreen directly. Screen state carries over from
// one feed to the next, so the order of the feeds within a test matters. Where a check should
// fail, several tests also look at the text it gives.
std::string At(int row, int col) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H"; }

TEST(StraceLog, TakesWritesToTheTerminalAndReadsFromIt) {
  StraceLog log("unused");
  log.TakeLine(R"(100 write(1, "\x1b\x5b\x48\x41", 4) = 4)");
  log.TakeLine(" | 00000  1b 5b 48 41                                       .[HA             |");
  // A read from descriptor 3 is a file's, so neither it nor the dump line below it may reach
  // Inputs().
  log.TakeLine(R"(100 read(3, "\x7f\x45", 832) = 832)");
  log.TakeLine(" | 00000  7f 45                                             .E               |");
  // The write is cut in two by another process's read. The dump after the read belongs to the
  // read, and the one after "resumed" to the write, so the reader has to keep the two processes
  // apart.
  log.TakeLine(R"(100 write(1, "\x42"..., 1 <unfinished ...>)");
  log.TakeLine(R"(101 read(0, "\x09", 256) = 1)");
  log.TakeLine(" | 00000  09                                                .                |");
  log.TakeLine(R"(100 <... write resumed>) = 1)");
  log.TakeLine(" | 00000  42                                                B                |");
  log.TakeLine("101 +++ exited with 3 +++");
  // The dumps give 1b 5b 48 41 and then 42: the escape sequence, A and B.
  EXPECT_EQ(log.Output(), "\x1b[HAB");
  ASSERT_EQ(log.Inputs().size(), 1u);
  EXPECT_EQ(log.Inputs()[0].bytes, "\t");
  EXPECT_FALSE(log.ExitCode()) << "only the first process's end counts";
  log.TakeLine("100 +++ exited with 0 +++");
  EXPECT_EQ(log.ExitCode(), 0);
}

TEST(StraceLog, ReadsAFullDumpLine) {
  StraceLog log("unused");
  // The quoted string is empty here while the dump holds 16 bytes, so the output can come from the
  // dump alone. Descriptor 2 counts as the terminal too.
  log.TakeLine(R"(7 write(2, "", 16) = 16)");
  // The text column is itself made of hex digits, so a reader that runs past the sixteenth byte
  // would take some of them for data.
  log.TakeLine(" | 00000  30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66  0123456789abcdef |");
  EXPECT_EQ(log.Output(), "0123456789abcdef");
}

// A call's line as `strace -f -ttt -xx` writes it, at `ms` milliseconds past
// 1000 s, and the dump of its bytes.
std::vector<std::string> Call(Micros ms, std::string_view call, std::string_view bytes) {
  // Adding 1'000'000 and cutting off the first digit keeps the leading zeros: 5 ms gives 1005000,
  // then "005000", and the stamp 1000.005000.
  std::string stamp = std::to_string(1000 + ms / 1000) + "." + std::to_string(1'000'000 + ms % 1000 * 1000).substr(1);
  std::vector<std::string> lines = {"42 " + stamp + " " + std::string(call) +
                                    "(...) = " + std::to_string(bytes.size())};
  for (std::size_t at = 0; at < bytes.size(); at += 16) {
    char hex[64];
    std::string line = " | " + std::string(5 - std::to_string(at).size(), '0') + std::to_string(at) + "  ";
    std::string field;
    for (std::size_t i = at; i < at + 16 && i < bytes.size(); ++i) {
      std::snprintf(hex, sizeof hex, "%02x ", static_cast<unsigned char>(bytes[i]));
      field += hex;
      if (i - at == 7) field += ' ';
    }
    // A short line is padded to the width of the hex field. A full one has 16 * 3 + 1 = 49
    // characters and loses its last blank.
    field.resize(48, ' ');
    lines.push_back(line + field + " ................ |");
  }
  return lines;
}

// The stamp Call writes for the same `ms`, in microseconds: 5 gives 1,000,005,000.
Micros At1000(Micros ms) { return (1000 * 1000 + ms) * 1000; }

void Take(StraceLog& log, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) log.TakeLine(line);
}

TEST(StraceLog, KeepsTheTimeOfEachWriteAndRead) {
  StraceLog log("unused");
  Take(log, Call(5, "write(1, ", "ab"));
  Take(log, Call(7, "read(0, ", "\t"));
  Take(log, Call(9, "writev(1, ", std::string(20, 'c')));  // two dump lines, one write
  log.TakeLine("42 1000.011000 write(1, \"\\x64\"..., 1 <unfinished ...>");
  // Another process's call falls between the two halves of the write; it must not take over the
  // dump that follows.
  log.TakeLine("43 1000.012000 read(3, \"\", 1) = 0");
  log.TakeLine("42 1000.013000 <... write resumed>) = 1");
  log.TakeLine(" | 00000  64                                                d                |");
  EXPECT_EQ(log.Output(), "ab" + std::string(20, 'c') + "d");
  ASSERT_EQ(log.Writes().size(), 3u);
  EXPECT_EQ(log.Writes()[0].begin, 0u);
  EXPECT_EQ(log.Writes()[0].time, At1000(5));
  EXPECT_EQ(log.Writes()[1].begin, 2u);
  EXPECT_EQ(log.Writes()[1].time, At1000(9));
  // The writes before it hold 2 and 20 bytes, so this one begins at 22. The 20 bytes took two dump
  // lines and still count as one write.
  EXPECT_EQ(log.Writes()[2].begin, 22u);
  EXPECT_EQ(log.Writes()[2].time, At1000(13)) << "a call cut in two is done when it resumes";
  ASSERT_EQ(log.Inputs().size(), 1u);
  EXPECT_EQ(log.Inputs()[0].time, At1000(7));
}

// Both writes are in the log before the first FeedNext, yet the screen must show just "a" after
// it. The timers rest on this: fed in one go, the screen would pair early stamps with later
// contents.
TEST(LogReplay, FeedsAWriteAtATimeWithItsTime) {
  LogReplay replay("unused", Encoding::Utf8);
  Take(replay.Log(), Call(5, "write(1, ", "a"));
  Take(replay.Log(), Call(9, "write(1, ", "b"));
  ASSERT_TRUE(replay.FeedNext());
  EXPECT_EQ(replay.Screen().Text(1, 1, 2), "a ");
  EXPECT_EQ(replay.FedTime(), At1000(5));
  ASSERT_TRUE(replay.FeedNext());
  EXPECT_EQ(replay.Screen().Text(1, 1, 2), "ab");
  EXPECT_EQ(replay.FedTime(), At1000(9));
  EXPECT_FALSE(replay.FeedNext());
}

// The menu and a page as pavokdem draws them, in the parts the checks read.
const std::string kClockRowText = At(2, 1) + std::string(demo_texts::MenuRow(2));
// Paints over the placeholders in row 2, so it has to follow kMenu or kPage2, which clear the
// screen first.
std::string Clock(std::string_view time) { return At(2, 2) + "01-02-2026" + At(2, 72) + std::string(time); }
const std::string kMenu = "\x1b[2J" + kClockRowText + At(22, 1) + std::string(demo_texts::MenuRow(22));
const std::string kPage2 = "\x1b[2J" + kClockRowText + At(4, 1) + std::string(demo_texts::PageTitle(2)) + At(23, 1) +
                           std::string(demo_texts::kPageReturnLine);
// Erases from (5,4) to the end of the screen before it draws one reversed blank. This takes away
// the pointer's former cell, which would otherwise be a second inverted one, and leaves the clock
// in row 2 alone.
std::string Pointer(int row, int col) { return "\x1b[0;37;40m\x1b[5;4H\x1b[J\x1b[7m" + At(row, col) + " \x1b[0m"; }

struct Event {
  Micros ms;
  bool read;  // a read of input, else a write to the terminal
  std::string bytes;
};

// A run on the menu: drawn at 0 ms with its clock and the pointer on (12,28), the
// clock's tick at 500 ms, then `events`, all in the log before it is replayed a
// write at a time.
ActionTimer TimeRun(Micros sent_ms, bool page, const std::vector<Event>& events) {
  LogReplay replay("unused", Encoding::Utf8);
  // The pointer starts away from (12,40), so the pointer check can't hold before the action unless
  // an event moves it there.
  Take(replay.Log(), Call(0, "write(1, ", kMenu + Clock("10:00:00") + Pointer(12, 28)));
  Take(replay.Log(), Call(500, "write(1, ", Clock("10:00:01")));
  for (const Event& e : events) Take(replay.Log(), Call(e.ms, e.read ? "read(0, " : "write(1, ", e.bytes));
  ScreenCheck check = page ? ScreenCheck([](const ReplayedScreen& s) { return PageShown(s, 2); })
                           : ScreenCheck([](const ReplayedScreen& s) { return PointerAt(s, 12, 40); });
  ActionTimer timer(At1000(sent_ms), check, page);
  while (replay.FeedNext()) timer.AfterWrite(replay.Screen(), replay.FedTime());
  // One call after the last write is enough, since the timer picks the first non-empty read from
  // `sent` on by its stamp, not by when it was handed over.
  timer.TakeReads(replay.Log().Inputs());
  return timer;
}

// Mouse reports give the column before the row, so this is the cell Pointer(12, 40) draws.
const std::string kMotion = "\x1b[<35;40;12M";
const std::string kTap = "\x1b[<0;41;7M\x1b[<0;41;7m";

// Each case sets its events around the tick at 500 ms. In the late motion case the action goes out
// at 800, is read at 1250 and drawn at 1252: 452 ms is over the 300 allowed, but 2 ms after the
// read is not, so it is a limit. In the last case the action at 200 comes before the tick at 500,
// and the page at 1500 is 1300 ms late.
TEST(ActionTimer, TimesWhatAnActionBringsFromTheActionOn) {
  struct Case {
    const char* name;
    Micros sent;
    bool page;  // page 2 and its clock, else the pointer on (12,40)
    std::vector<Event> events;
    std::string shown, shown_text;  // the result and a part of what it says
    std::string clock, clock_text;  // the same for the clock, "" when not timed
  };
  // clang-format off
  const Case cases[] = {
      {"pointer drawn at once", 800, false, {{805, true, kMotion}, {806, false, Pointer(12, 40)}},
       "ok", "6 ms (read after 5 ms, drawn 1 ms after the read; sent 300 ms after the clock's tick)", "", ""},
      {"pointer drawn only at the next tick", 800, false,
       {{805, true, kMotion}, {1500, false, Clock("10:00:02") + Pointer(12, 40)}},
       "FAIL", "shown 700 ms after the action (read after 5 ms, drawn 695 ms after the read", "", ""},
      {"motion passed on late by the terminal", 800, false, {{1250, true, kMotion}, {1252, false, Pointer(12, 40)}},
       "limit", "the terminal passed it on only after 450 ms", "", ""},
      {"a write before the read that does not show it", 800, false,
       {{801, false, Clock("10:00:01")}, {805, true, kMotion}, {807, false, Pointer(12, 40)}},
       "ok", "7 ms (read after 5 ms, drawn 2 ms", "", ""},
      {"page and its clock in one frame", 800, true, {{801, true, kTap}, {803, false, kPage2 + Clock("10:00:01")}},
       "ok", "3 ms", "ok", "0 ms after its frame"},
      {"page's clock a tick after the page", 800, true,
       {{801, true, kTap}, {803, false, kPage2}, {1500, false, Clock("10:00:02")}},
       "ok", "3 ms", "FAIL", "painted 697 ms after its frame, the placeholders shown till then"},
      {"page only at the next tick", 200, true, {{201, true, kTap}, {500 + 1000, false, kPage2 + Clock("10:00:02")}},
       "FAIL", "shown 1300 ms after the action", "ok", "0 ms after its frame"},
  };
  // clang-format on
  for (const Case& c : cases) {
    ActionTimer timer = TimeRun(c.sent, c.page, c.events);
    EXPECT_FALSE(timer.HeldBefore()) << c.name;
    EXPECT_TRUE(timer.Done()) << c.name;
    // Judge takes microseconds, so 300'000 is 300 ms. The end of the wait plays no part in these
    // cases, as each timed clock does get painted.
    std::vector<Finding> found = Judge(timer.Timing(), 300'000, c.page, At1000(3000));
    // Stops the test on a wrong count, because found[1] is read below when a clock is timed.
    ASSERT_EQ(found.size(), c.clock.empty() ? 1u : 2u) << c.name;
    EXPECT_EQ(found[0].measure, "shown") << c.name;
    EXPECT_EQ(found[0].result, c.shown) << c.name << ": " << found[0].text;
    EXPECT_NE(found[0].text.find(c.shown_text), std::string::npos) << c.name << ": " << found[0].text;
    if (c.clock.empty()) continue;
    EXPECT_EQ(found[1].measure, "clock") << c.name;
    EXPECT_EQ(found[1].result, c.clock) << c.name << ": " << found[1].text;
    EXPECT_NE(found[1].text.find(c.clock_text), std::string::npos) << c.name << ": " << found[1].text;
  }
}

TEST(ActionTimer, SaysWhenTheCheckHeldBeforeTheAction) {
  // The pointer is on (12,40) from 600 ms, before the action at 800. The write at 1000 still gets
  // stamped as `shown`, which is why a caller has to ask HeldBefore() before it trusts the delay.
  ActionTimer timer = TimeRun(800, false, {{600, false, Pointer(12, 40)}, {1000, false, Clock("10:00:01")}});
  EXPECT_TRUE(timer.HeldBefore());
}

TEST(ActionTimer, AClockNeverPaintedFailsAtTheEndOfTheWait) {
  ActionTimer timer = TimeRun(800, true, {{801, true, kTap}, {803, false, kPage2}});
  EXPECT_FALSE(timer.Done());
  // The page is shown at 803 and the wait ends at 2803, which makes the 2000 ms in the text.
  std::vector<Finding> found = Judge(timer.Timing(), 300'000, true, At1000(2803));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1].result, "FAIL");
  EXPECT_EQ(found[1].text, "the placeholders still shown 2000 ms after the frame");
}

// The times 1 to 5 just number the writes. Write 4 paints the same second that write 2 did, with
// placeholders in between, so the last tick stays at 2 until write 5 changes the time.
TEST(ClockTicks, AreChangesOfTheTimeShownNotItsPlaceholders) {
  ReplayedScreen s(Encoding::Utf8);
  ClockTicks ticks;
  s.Feed(kMenu);
  ticks.AfterWrite(s, 1);
  EXPECT_FALSE(ticks.Last()) << "placeholders are no time";
  s.Feed(Clock("10:00:00"));
  ticks.AfterWrite(s, 2);
  s.Feed(kPage2);  // a page's frame with the placeholders
  ticks.AfterWrite(s, 3);
  s.Feed(Clock("10:00:00"));  // the same second painted again
  ticks.AfterWrite(s, 4);
  EXPECT_EQ(ticks.Last(), 2);
  s.Feed(Clock("10:00:01"));
  ticks.AfterWrite(s, 5);
  EXPECT_EQ(ticks.Last(), 5);
}

TEST(ReplayedScreen, TellsNormalInvertedAndOtherCells) {
  ReplayedScreen s(Encoding::Utf8);
  // Inversion counts whether it comes from swapped colours (b) or from the reverse attribute, on
  // default colours (c) or on set ones (e). The red f is still reversed, but its colour puts it
  // outside both looks.
  s.Feed("\x1b[0;37;40ma\x1b[30;47mb\x1b[0;7mc\x1b[0md\x1b[7;37;40me\x1b[31mf");
  EXPECT_EQ(s.At(1, 1).look(), Look::Normal);
  EXPECT_EQ(s.At(1, 2).look(), Look::Inverted);
  EXPECT_EQ(s.At(1, 3).look(), Look::Inverted);
  EXPECT_EQ(s.At(1, 4).look(), Look::Normal);
  EXPECT_EQ(s.At(1, 5).look(), Look::Inverted);
  EXPECT_EQ(s.At(1, 6).look(), Look::Other);
}

TEST(ReplayedScreen, JoinsACharacterSplitBetweenWrites) {
  ReplayedScreen s(Encoding::Utf8);
  // The first feed ends inside a three-byte character, so the decoder has to keep its state until
  // the next one.
  s.Feed("\xe2\x95");
  s.Feed("\x94x");
  EXPECT_EQ(s.Text(1, 1, 2), "╔x");
}

TEST(ReplayedScreen, ReadsEightBitsAsLatin1WithC1Controls) {
  // The literal is split after \x9b because the digit 2 would otherwise be read as part of the hex
  // escape. The byte acts as ESC [ and moves to row 2, column 5.
  ReplayedScreen s(Encoding::EightBit);
  // clang-format off
  s.Feed("\xe9\x9b" "2;5Hx");  // é, then CSI as one byte
  // clang-format on
  EXPECT_EQ(s.At(1, 1).text, "é");
  EXPECT_EQ(s.At(2, 5).text, "x");
  s.Feed(At(3, 1) + "\xe2\x95\x94");  // UTF-8 ╔ on an 8-bit terminal
  EXPECT_EQ(s.At(3, 1).text, "â");
}

TEST(ReplayedScreen, DropsC1CodesWhereTheyAreNoControls) {
  ReplayedScreen s(Encoding::EightBitNoC1);
  // Of each three bytes, e2 shows as â while 95 and 90 vanish without taking a cell, so two cells
  // are filled and the third stays blank.
  s.Feed("\xe2\x95\x90\xe2\x95\x90");  // 0x90 would start a string on xterm
  EXPECT_EQ(s.Text(1, 1, 3), "ââ ");
}

TEST(ReplayedScreen, ReadsAsciiWithAReplacementForEachHighByte) {
  ReplayedScreen s(Encoding::Ascii);
  s.Feed("\xe2\x95\x94x");
  EXPECT_EQ(s.Text(1, 1, 4), "\uFFFD\uFFFD\uFFFDx");
}

TEST(DecModes, KeepTheLastStateOfEachMode) {
  // Mode 1000 goes on and then off, and 25 off and then on, so the last sequence wins. Mode 1006
  // is set in a list with 1000 and must be tracked by itself.
  auto modes = FinalDecModes("\x1b[?1000;1006h\x1b[?25l\x1b[1000l\x1b[?1000lx\x1b[?25h\x1b[?7");
  EXPECT_FALSE(modes.at(1000));
  EXPECT_TRUE(modes.at(1006));
  EXPECT_TRUE(modes.at(25));
  EXPECT_FALSE(modes.count(7)) << "a sequence cut off sets nothing";
}

TEST(ModesGivenBack, NamesAModeLeftOn) {
  ReplayedScreen s(Encoding::Utf8);
  s.Feed("\x1b[?1003h\x1b[?1003l\x1b[?25h");
  EXPECT_TRUE(ModesGivenBack(s, FinalDecModes("\x1b[?1003h\x1b[?1003l\x1b[?25h")).ok);
  // The same screen passed a moment ago; the modes handed in alone make the difference.
  Verdict v = ModesGivenBack(s, FinalDecModes("\x1b[?1006h\x1b[?25l"));
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.seen.find("mode 1006"), std::string::npos) << v.seen;
}

TEST(ModesGivenBack, NamesKeyboardFlagsLeftPushed) {
  // Push, pop, push leaves one.
  EXPECT_EQ(KeyboardFlagsLeft("\x1b[>1u\x1b[<u\x1b[>1u"), 1);
  // Two pushes are undone by one pop of 2, and the extra pop on an empty stack must not take the
  // count below 0.
  EXPECT_EQ(KeyboardFlagsLeft("\x1b[>1u\x1b[>1u\x1b[<2u\x1b[<u"), 0);
  EXPECT_EQ(KeyboardFlagsLeft("\x1b[?1u\x1b[>1"), 0) << "a query and a cut sequence push nothing";
  ReplayedScreen s(Encoding::Utf8);
  s.Feed("\x1b[?25h");
  Verdict v = ModesGivenBack(s, {}, KeyboardFlagsLeft("\x1b[>1u"));
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.seen.find("kitty keyboard"), std::string::npos) << v.seen;
}

// The menu's frame, each cell drawn with `glyph_of`.
template <typename GlyphOf>
void DrawFrame(ReplayedScreen& s, GlyphOf glyph_of) {
  // Addresses each cell separately, so the order of the cells doesn't matter, but glyph_of must
  // return something one cell wide.
  for (const FrameCell& f : MenuFrameCells()) s.Feed(At(f.row, f.col) + std::string(glyph_of(f)));
}

TEST(FrameGlyphs, ExactWantsTheCodePageGlyphs) {
  ReplayedScreen exact(Encoding::Utf8);
  DrawFrame(exact, [](const FrameCell& f) { return f.glyph; });
  EXPECT_TRUE(FrameGlyphs(exact, GlyphMatch::Exact).ok);

  // The single lines of a line-drawing set where the frame is double.
  ReplayedScreen single(Encoding::Utf8);
  // Switches to the line-drawing character set, in which the letters below show as single lines
  // and corners.
  single.Feed("\x1b(0");
  DrawFrame(single, [](const FrameCell& f) -> std::string_view {
    switch (f.shape) {
      case Shape::TopLeft: return "l";
      case Shape::TopRight: return "k";
      case Shape::BottomLeft: return "m";
      case Shape::BottomRight: return "j";
      case Shape::Horizontal: return "q";
      case Shape::Vertical: return "x";
      case Shape::TeeRight: return "t";
      case Shape::TeeLeft: return "u";
    }
    return "?";
  });
  EXPECT_FALSE(FrameGlyphs(single, GlyphMatch::Exact).ok);
  EXPECT_TRUE(FrameGlyphs(single, GlyphMatch::Shape).ok);

  ReplayedScreen ascii(Encoding::Utf8);
  // The top left corner becomes '+', which has no line shape, and the verdict has to name that
  // cell with the glyph it expected.
  DrawFrame(ascii, [](const FrameCell& f) { return f.shape == Shape::Horizontal ? "-" : "+"; });
  Verdict v = FrameGlyphs(ascii, GlyphMatch::Shape);
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.seen.find("(1,1) '+' for ╔"), std::string::npos) << v.seen;
}

// Box n drawn as the demo draws it: 24 by 5 cells in the given colours.
void DrawBox(ReplayedScreen& s, int n, const std::string& colours) {
  const demo_texts::BoxPlace b = demo_texts::BoxAt(n);
  // Blanks are enough, since the highlight is a matter of colours.
  for (int r = b.top; r < b.top + demo_texts::kBoxHeight; ++r)
    s.Feed(colours + At(r, b.left) + std::string(demo_texts::kBoxWidth, ' '));
}

TEST(BoxHighlighted, OneBoxInReverseAndTheMouseCursorAllowed) {
  ReplayedScreen s(Encoding::Utf8);
  for (int n = 1; n <= 9; ++n) DrawBox(s, n, "\x1b[0;37;40m");
  EXPECT_TRUE(BoxHighlighted(s, 0).ok);
  DrawBox(s, 9, "\x1b[0;30;47m");
  EXPECT_TRUE(BoxHighlighted(s, 9).ok);
  EXPECT_FALSE(BoxHighlighted(s, 1).ok);
  // One inverted cell outside the highlighted box passes as the mouse cursor. The feed of (7,11)
  // below makes it two, and it relies on the inverted colours set here still being in force.
  s.Feed("\x1b[0;30;47m" + At(7, 10) + " ");  // the mouse cursor on box 1
  EXPECT_TRUE(BoxHighlighted(s, 9).ok);
  EXPECT_FALSE(PointerAt(s, 7, 10).ok) << "box 9 is inverted too";
  s.Feed(At(7, 11) + " ");
  Verdict v = BoxHighlighted(s, 9);
  EXPECT_FALSE(v.ok);
}

TEST(PointerAt, SaysWhereTheInvertedCellIs) {
  ReplayedScreen s(Encoding::Utf8);
  // The screen is cleared in normal colours before reverse is switched on, so (13,41) is the one
  // inverted cell.
  s.Feed("\x1b[0;37;40m\x1b[2J\x1b[7m" + At(13, 41) + " ");
  EXPECT_TRUE(PointerAt(s, 13, 41).ok);
  Verdict v = PointerAt(s, 12, 40);
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.seen.find("(13,41)"), std::string::npos) << v.seen;
}

TEST(CellGeometry, CentresCellsInsideTheBorder) {
  auto window = ParsePixelBox("10,20,724,479");  // 9 x 19 cells and a 2-pixel border
  ASSERT_TRUE(window);
  CellGeometry cells(*window);
  // The window's x, half of the 4 pixels left over, and half a 9-pixel cell rounded down: 16.
  EXPECT_EQ(cells.CentreX(1), 10 + 2 + 4);
  // 479 pixels over 25 rows make cells of 19 with 4 left, so row 25 starts 24 cells below the
  // border and its centre is at 487.
  EXPECT_EQ(cells.CentreY(25), 20 + 2 + 24 * 19 + 9);
  EXPECT_FALSE(ParsePixelBox("1,2,3"));
}

// A screenshot of 80x25 cells of 4x4 pixels, white but for a black block.
std::string WritePicture(const pavok::testing::ScratchFolder& folder, int block_cells) {
  // The block size is part of the name, so the two pictures in one folder don't overwrite each
  // other.
  std::string path = folder.Path("shot" + std::to_string(block_cells) + ".ppm").string();
  std::ofstream out(path, std::ios::binary);
  // The comment line is there for the reader to skip; 320 by 100 pixels is 80 by 25 cells of 4 by
  // 4.
  out << "P6\n# test\n320 100\n255\n";
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 320; ++x) {
      // The block covers the first `block_cells` cells of the top row, 4 pixels high.
      bool black = y < 4 && x < 4 * block_cells;
      for (int c = 0; c < 3; ++c) out.put(black ? '\0' : '\xff');
    }
  return path;
}

TEST(ThemeColours, BlankCellsShowTheThemeOrSayWhatTheyShow) {
  ReplayedScreen s(Encoding::Utf8);
  s.Feed("\x1b[2J");  // default colours everywhere
  // The window is exactly 80 * 4 by 25 * 4 pixels, so there is no border and the cells meet the
  // picture's blocks edge to edge.
  CellGeometry cells(PixelBox{0, 0, 320, 100});
  // Foreground first, then background: blank cells should be white, and a black one shows the
  // wrong colour.
  Theme light{{0, 0, 0}, {255, 255, 255}};
  const pavok::testing::ScratchFolder folder("pavok-shots");
  std::string error;
  auto clean = Screenshot::ReadPpm(WritePicture(folder, 0), &error);
  ASSERT_TRUE(clean) << error;
  EXPECT_TRUE(ThemeColours(s, *clean, cells, light).ok);
  auto blocks = Screenshot::ReadPpm(WritePicture(folder, 3), &error);
  ASSERT_TRUE(blocks) << error;
  Verdict v = ThemeColours(s, *blocks, cells, light);
  EXPECT_FALSE(v.ok);
  // Three black cells out of 80 * 25 = 2000, each blank on the replayed screen.
  EXPECT_NE(v.seen.find("3 of 2000 normal blank cells show #000000"), std::string::npos) << v.seen;
  EXPECT_NE(v.seen.find("in blocks"), std::string::npos) << v.seen;
}

}  // namespace
}  // namespace pavok::compat
