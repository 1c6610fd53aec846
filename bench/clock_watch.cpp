// SPDX-License-Identifier: MIT
#include "clock_watch.h"

#include <ctime>

namespace pavok::bench {
namespace {

constexpr int kClockRow = 2;
constexpr int kTimeCol = 72;
constexpr int kTimeLen = 8;
constexpr double kDaySeconds = 24 * 3600;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "hh:mm:ss" as seconds of the day; -1 for any other text.
int SecondsOfDay(std::string_view time) {
  // The size test comes first so that the fixed indexes below stay inside the text, even when it
  // is empty.
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return -1;
  for (int i : {0, 1, 3, 4, 6, 7})
    if (!IsDigit(time[i])) return -1;
  auto two = [&](int at) { return (time[at] - '0') * 10 + (time[at + 1] - '0'); };
  return two(0) * 3600 + two(3) * 60 + two(6);
}

}  // namespace

double ClockLagMs(std::string_view shown_time, std::chrono::system_clock::time_point read) {
  using namespace std::chrono;
  auto since_epoch = read.time_since_epoch();
  std::time_t whole = duration_cast<seconds>(since_epoch).count();
  double fraction = duration<double>(since_epoch - seconds(whole)).count();
  std::tm local{};
  localtime_r(&whole, &local);
  double read_of_day = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction;
  // The shown second S begins at S - 0.5 on the realtime clock. A shown 12:00:01 read at
  // 12:00:00.503 gives 43200.503 - 43200.5, a lag of 3 ms.
  double lag = read_of_day - (SecondsOfDay(shown_time) - 0.5);
  // Across midnight the two lie on different days.
  if (lag > kDaySeconds / 2) lag -= kDaySeconds;
  // A shown 23:59:59 read at 00:00:00.1 gives 0.1 - 86398.5 = -86398.4, which a day added turns
  // into 1.6 s.
  if (lag <= -kDaySeconds / 2) lag += kDaySeconds;
  return lag * 1000;
}

void ClockWatch::Check(const e2e::PtyTerminal& t) {
  std::string time = t.Text(kClockRow, kTimeCol, kTimeLen);
  // Text that is no complete time leaves `shown_` alone, so the next complete one is compared with
  // the last complete one.
  if (SecondsOfDay(time) < 0) return;
  // The first time seen only sets the baseline, since nobody saw when it appeared.
  if (!shown_.empty() && time != shown_ && !t.ReadLog().empty())
    lags_ms_.push_back(ClockLagMs(time, t.ReadLog().back().wall));
  shown_ = std::move(time);
}

std::vector<double> ClockWatch::TakeLagsMs() {
  std::vector<double> out;
  // The swap empties the member, so a lag is handed out once; `shown_` stays, and the next change
  // still has its baseline.
  out.swap(lags_ms_);
  return out;
}

}  // namespace pavok::bench
