// SPDX-License-Identifier: MIT
// The real pavokdem under a long random input stream and under a paste flood: it
// must keep answering, draw nothing outside its frame, hold its memory, and still
// end cleanly on Esc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>

#include "e2e/demo_screens.h"
#include "e2e/demo_steps.h"
#include "e2e/pty_terminal.h"
#include "support/scratch_folder.h"

namespace pavok::e2e {
namespace {

// Bytes as C escapes, for failure messages.
std::string Escaped(std::string_view bytes, std::size_t limit = 400) {
  std::string out;
  for (unsigned char b : bytes.substr(0, limit)) {
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += static_cast<char>(b);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    }
  }
  if (bytes.size() > limit) out += "...";
  return out;
}

std::size_t EnvNumber(const char* name, std::size_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// Keys, mouse reports, cut-off and malformed sequences and stray bytes, as a user,
// a terminal and a bad line could send them. Never a lone ESC: that is the key
// that ends the program. So no token ends in ESC and none holds ESC twice running.
class RandomInput {
 public:
  explicit RandomInput(std::uint32_t seed) : rng_(seed) {}

  std::string Token() {
    switch (Weighted({20, 8, 4, 5, 2, 2, 3, 6, 3, 10, 6, 2, 2, 4, 4, 2, 1, 1, 1})) {
      case 0: return std::string(1, static_cast<char>(Range(0x20, 0x7E)));
      case 1: return "\t";
      case 2: return "\x1b[Z";
      case 3: return "\r";
      case 4: return "\n";
      case 5: return "\x7f";
      case 6: return std::string(1, static_cast<char>(Range(1, 26)));
      case 7: return NamedKey();
      case 8: return "\x1b" + std::string(1, static_cast<char>(Range(0x20, 0x7E)));  // Alt+key
      case 9: return SgrReport();
      case 10: {
        int col = Range(1, 90), row = Range(1, 28), button = Pick({0, 2, 1});
        return PtyTerminal::SgrPress(col, row, button) + PtyTerminal::SgrRelease(col, row, button);
      }
      case 11: {  // legacy CSI M with three raw bytes
        std::string t = "\x1b[M";
        for (int i = 0; i < 3; ++i) t += static_cast<char>(Range(32, 255));
        return t;
      }
      case 12:  // urxvt
        return "\x1b[" + std::to_string(Range(32, 100)) + ";" + std::to_string(Range(1, 120)) + ";" +
               std::to_string(Range(1, 40)) + "M";
      case 13: {  // a sequence cut short
        std::string whole = Range(0, 1) ? NamedKey() : SgrReport();
        return whole.substr(0, static_cast<std::size_t>(Range(2, static_cast<int>(whole.size()) - 1)));
      }
      case 14: {  // stray bytes
        std::string t;
        for (int n = Range(1, 8); n > 0; --n) {
          int b = Range(0, 254);
          t += static_cast<char>(b >= 0x1B ? b + 1 : b);
        }
        return t;
      }
      case 15: return Pick<std::string>({"é", "ü", "€", "☺", "\xc3", "\xe2\x82", "\xf0\x9f\x98\x80", "\xff"});
      case 16: {  // far too long
        std::string t = "\x1b[";
        for (int n = Range(70, 300); n > 0; --n) t += static_cast<char>(Pick({'1', '9', ';'}));
        return t + static_cast<char>(Pick({'m', 'M', '~', 'A'}));
      }
      case 17: return "\x1b[200~" + std::string(static_cast<std::size_t>(Range(0, 6)), 'p') + "\x1b[201~";
      default: return Pick<std::string>({"\x1b[I", "\x1b[O"});
    }
  }

 private:
  int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <typename T>
  T Pick(std::initializer_list<T> items) {
    return *(items.begin() + Range(0, static_cast<int>(items.size()) - 1));
  }
  int Weighted(std::initializer_list<int> weights) {
    std::discrete_distribution<int> d(weights.begin(), weights.end());
    return d(rng_);
  }
  std::string NamedKey() {
    return Pick<std::string>({"\x1b[A",   "\x1b[B",  "\x1b[C",    "\x1b[D",    "\x1bOA",   "\x1b[H",    "\x1b[F",
                              "\x1b[2~",  "\x1b[3~", "\x1b[5~",   "\x1b[6~",   "\x1bOP",   "\x1bOS",    "\x1b[15~",
                              "\x1b[24~", "\x1b[[A", "\x1b[1;5A", "\x1b[3;2~", "\x1b[99~", "\x1b[?1;2c"});
  }
  std::string SgrReport() {
    int code = Pick({0, 1, 2, 3, 32, 34, 35, 64, 65, 4, 8, 16, Range(0, 127)});
    auto coordinate = [this](int typical) {
      return Pick<std::string>({std::to_string(Range(1, typical)), "0", "99999999999", std::to_string(Range(1, 500))});
    };
    return "\x1b[<" + std::to_string(code) + ";" + coordinate(100) + ";" + coordinate(30) + (Range(0, 1) ? "M" : "m");
  }

  std::mt19937 rng_;
};

class Stress : public ::testing::Test {
 protected:
  StartOptions Options() {
    StartOptions options = DemoOptions();
    options.env = {{"COMSPEC", std::nullopt}, {"PAVOKCMD_PRINTER", printer_.Path("printer.out").string()}};
    return options;
  }
  // Input of the flood may still be queued, and a slow or sanitized build takes
  // its time over it.
  static constexpr Duration kDrainWait{30000};
  // From wherever the program stands (menu or page, a button held), back to the
  // menu with proof that it answers: a Tab blanks row 25, a letter fills it.
  void BackToMenuAnswering() {
    // Three bytes end any sequence under way; then every button goes up.
    ASSERT_TRUE(t_.Send("\x01\x01\x01" + PtyTerminal::SgrRelease(10, 10, 0) + PtyTerminal::SgrRelease(10, 10, 1) +
                        PtyTerminal::SgrRelease(10, 10, 2)))
        << "the program stopped reading input";
    // Keys read while a button is held and the key queue is full are dropped, so the
    // Tab goes only once the releases have been read: from then on no button is down.
    ASSERT_TRUE(t_.WaitFor([&] { return t_.InputTakenSince(menu_); }, kDrainWait))
        << t_.PendingInput() << " bytes left unread:\n"
        << t_.Dump();
    ASSERT_TRUE(t_.Send("\t"));
    ASSERT_TRUE(t_.WaitFor([&] { return MenuReady(t_) && TrimRight(t_.Row(25)).empty(); }, kDrainWait))
        << "no menu after a Tab:\n"
        << t_.Dump();
    ASSERT_TRUE(t_.Send("x"));
    ASSERT_TRUE(t_.WaitFor([&] { return MenuReady(t_) && TrimRight(t_.Row(25)) == demo_texts::kBadKey; }, kDrainWait))
        << "a letter got no answer:\n"
        << t_.Dump();
  }
  void EscEnds() {
    ASSERT_TRUE(t_.Send("\x1b"));
    auto status = t_.WaitExit(kDrainWait);
    ASSERT_TRUE(status) << "Esc did not end the program:\n" << t_.Dump();
    EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(TrimRight(t_.Row(r)), "") << "row " << r << " not cleared";
    ExpectRestored(t_);
  }

  void ToMenu(const StartOptions& options) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu(t_, options));
    menu_ = t_.MarkInput();
  }

  testing::ScratchFolder printer_{"pavok-e2e-printer"};  // outlives the program
  PtyTerminal t_;
  PtyTerminal::InputMark menu_;  // on the menu, before the stream
};

TEST_F(Stress, RandomInputStream) {
  const std::uint32_t seed = static_cast<std::uint32_t>(EnvNumber("PAVOK_SOAK_SEED", std::random_device{}()));
  const std::size_t total = EnvNumber("PAVOK_SOAK_BYTES", 200000);
  SCOPED_TRACE("seed " + std::to_string(seed) + " (PAVOK_SOAK_SEED=" + std::to_string(seed) + " repeats it)");

  StartOptions options = Options();
  options.cols = 100;  // room to see anything drawn beyond the frame
  options.rows = 30;
  // Keys typed while the printer commands run must not reach the terminal's own
  // echo and signal keys: the stream is about the program, not the line discipline.
  options.raw_terminal = true;
  ASSERT_NO_FATAL_FAILURE(ToMenu(options));

  RandomInput input(seed);
  std::size_t sent = 0;
  while (sent < total) {
    std::string chunk;
    while (chunk.size() < 1024) chunk += input.Token();
    const bool taken = t_.Send(chunk, Duration(20000));
    ASSERT_TRUE(t_.Running()) << "ended after about " << sent << " bytes: " << t_.Status()->Describe()
                              << " (an empty screen and status 0: it took something for Esc)\nlast chunk: "
                              << Escaped(chunk) << "\n"
                              << t_.Dump();
    ASSERT_TRUE(taken) << "the program stopped reading input after " << sent << " bytes\nlast chunk: " << Escaped(chunk)
                       << "\n"
                       << t_.Dump();
    sent += chunk.size();
    t_.Pump(Duration(0));
    ASSERT_EQ(FirstCellBeyondFrame(t_), "") << "drawn beyond the frame\nlast chunk: " << Escaped(chunk) << "\n"
                                            << t_.Dump();
  }
  BackToMenuAnswering();
  EscEnds();
  EXPECT_EQ(FirstCellBeyondFrame(t_), "");
}

// A megabyte of printable keys on the menu: the keys are taken (or dropped) as they
// come, never stored up; the program's memory stays within the flood's own size.
TEST_F(Stress, PasteFloodKeepsMemoryBounded) {
  ASSERT_NO_FATAL_FAILURE(ToMenu(Options()));
  std::optional<ProcessUsage> start = t_.Usage();
  ASSERT_TRUE(start);

#ifdef PAVOK_E2E_SANITIZED
  // Only the program's answer is checked here, and a sanitized build takes keys far
  // more slowly.
  std::string flood(std::size_t{1} << 17, ' ');
#else
  std::string flood(std::size_t{1} << 20, ' ');
#endif
  for (std::size_t i = 0; i < flood.size(); ++i) flood[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[i % 36];
  long peak = start->hwm_kib;
  for (std::size_t at = 0; at < flood.size(); at += 65536) {
    ASSERT_TRUE(t_.Send(std::string_view(flood).substr(at, 65536), Duration(60000)))
        << "the program stopped reading the flood after " << at << " bytes";
    if (auto usage = t_.Usage()) peak = std::max(peak, usage->hwm_kib);
  }
  // The Tab waits behind the whole flood; a blank row 25 shows it got through.
  ASSERT_TRUE(t_.Send("\t"));
  ASSERT_TRUE(t_.WaitFor([&] { return MenuReady(t_) && TrimRight(t_.Row(25)).empty(); }, Duration(60000)))
      << "no answer after the flood:\n"
      << t_.Dump();
  if (auto usage = t_.Usage()) peak = std::max(peak, usage->hwm_kib);
  EscEnds();

#ifdef PAVOK_E2E_SANITIZED
  GTEST_SKIP() << "memory figures mean nothing under the address sanitizer (peak " << peak << " KiB)";
#else
  EXPECT_LT(peak - start->hwm_kib, 1024) << "peak memory grew from " << start->hwm_kib << " KiB to " << peak << " KiB";
#endif
}

}  // namespace
}  // namespace pavok::e2e
