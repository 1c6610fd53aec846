// SPDX-License-Identifier: MIT
#include "workload_table.h"

#include <cstdio>
#include <optional>
#include <string>

#include "stats.h"

namespace pavok::bench {
namespace {

using Value = std::optional<double>;

// Prints the medians of every program, then a second table that holds the first program against
// the best peer and the floor, with a verdict on each goal. A figure without samples travels as an
// empty Value through the medians and ratios, shows as "-" and meets no goal. Titles are indexed
// by workload kind, so their order must follow the kind numbers.
const char* const kTitles[WORK_KINDS] = {"A scroll", "B full change", "C sparse", "D typing"};

// The member pointer picks the figure, so CPU and bytes share one path; no runs give an empty
// Value.
Value MedianOf(const std::vector<WorkloadSample>& runs, double WorkloadSample::*figure) {
  std::vector<double> v;
  for (const WorkloadSample& s : runs) v.push_back(s.*figure);
  return Median(v);
}

// The format must take exactly one double; text beyond 31 characters is cut.
std::string Text(Value v, const char* format) {
  if (!v) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, *v);
  return text;
}

// Empty when either side is missing or the divisor is not above zero, so a zero CPU median cannot
// produce an infinite ratio.
Value Ratio(Value a, Value b) { return a && b && *b > 0 ? Value(*a / *b) : std::nullopt; }

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

}  // namespace

// The order matters to PrintWorkloads: it takes index 0 as the program under test, the last as the
// floor and those between as the peers.
std::vector<WorkloadProgram> WorkloadPrograms() {
  return {{"pavok", WORK_PAVOK_PATH},
          {"ncurses", WORK_NCURSES_PATH},
          {"slang", WORK_SLANG_PATH},
          {"termbox", WORK_TERMBOX_PATH},
          {"floor", WORK_FLOOR_PATH}};
}

void PrintWorkloads(const std::vector<WorkloadProgram>& programs, const WorkloadFigures& figures) {
  const std::size_t floor = programs.size() - 1;
  std::printf("\n%-16s %-18s", "workload", "figure");
  for (const WorkloadProgram& p : programs) std::printf(" %10s", p.name);
  std::printf("\n");
  for (int kind = 0; kind < WORK_KINDS; ++kind) {
    const char* per = kind == WORK_TYPING ? "key" : "frame";
    const std::string cpu = std::string("CPU us /") + per, bytes = std::string("bytes /") + per;
    std::printf("%-16s %-18s", kTitles[kind], cpu.c_str());
    for (std::size_t i = 0; i < programs.size(); ++i)
      std::printf(" %10s", Text(MedianOf(figures[i][kind], &WorkloadSample::cpu_us), "%.1f").c_str());
    std::printf("\n%-16s %-18s", "", bytes.c_str());
    for (std::size_t i = 0; i < programs.size(); ++i)
      std::printf(" %10s", Text(MedianOf(figures[i][kind], &WorkloadSample::bytes), "%.1f").c_str());
    std::printf("\n");
  }

  std::printf("\n%-16s %-22s %-22s %-13s %-20s %-10s %s\n", "workload", "CPU: Pavok / best peer", "CPU: Pavok / floor",
              "bytes: Pavok", "best peer", "floor", "bytes goal");
  for (int kind = 0; kind < WORK_KINDS; ++kind) {
    auto median = [&](std::size_t i, double WorkloadSample::*f) { return MedianOf(figures[i][kind], f); };
    Value best_cpu, best_bytes;
    std::size_t best_bytes_at = 0;
    // CPU and bytes are searched separately, so the two bests may come from different peers. The
    // index is kept for bytes alone, whose column names the peer; on a tie the earlier one stays.
    for (std::size_t i = 1; i < floor; ++i) {
      const Value cpu = median(i, &WorkloadSample::cpu_us), bytes = median(i, &WorkloadSample::bytes);
      if (cpu && (!best_cpu || *cpu < *best_cpu)) best_cpu = cpu;
      if (bytes && (!best_bytes || *bytes < *best_bytes)) best_bytes = bytes, best_bytes_at = i;
    }
    const Value cpu = median(0, &WorkloadSample::cpu_us), bytes = median(0, &WorkloadSample::bytes);
    const Value floor_cpu = median(floor, &WorkloadSample::cpu_us), floor_bytes = median(floor, &WorkloadSample::bytes);
    const Value to_peer = Ratio(cpu, best_cpu), to_floor = Ratio(cpu, floor_cpu);
    // Typing has a fixed limit of 3 bytes a key; the other kinds are held to the floor: at 200
    // bytes a frame there, 215 meets the goal and 225 does not.
    const bool bytes_met =
        kind == WORK_TYPING ? bytes && *bytes <= 3 : bytes && floor_bytes && *bytes <= 1.1 * *floor_bytes;
    // The verdict uses the unrounded ratio, so 1.004 prints as "1.00 NOT MET".
    const std::string peer_cpu = Text(to_peer, "%.2f") + " " + Verdict(to_peer && *to_peer <= 1.0);
    const std::string floor_cpu_text = Text(to_floor, "%.2f") + " " + Verdict(to_floor && *to_floor <= 1.5);
    const std::string peer_bytes =
        Text(best_bytes, "%.1f") + (best_bytes ? std::string(" (") + programs[best_bytes_at].name + ")" : "");
    std::printf("%-16s %-22s %-22s %-13s %-20s %-10s %s %s\n", kTitles[kind], peer_cpu.c_str(), floor_cpu_text.c_str(),
                Text(bytes, "%.1f").c_str(), peer_bytes.c_str(), Text(floor_bytes, "%.1f").c_str(),
                kind == WORK_TYPING ? "<= 3 /key" : "<= 1.1 x floor", Verdict(bytes_met));
  }
  std::printf(
      "Medians over the rounds; each program alone in its 80x25 terminal, one workload at a time, the order\n"
      "rotating. CPU (user + system) and bytes from the first screen shown to the last: %d frames of A, %d of\n"
      "B, %d of C drawn at once, each brought to the terminal before the next; %d keys of D, each sent once\n"
      "the one before shows. Goals: CPU at most the best peer's and 1.5 x the floor's; bytes as shown.\n",
      kWorkSteps[WORK_SCROLL], kWorkSteps[WORK_FULL], kWorkSteps[WORK_SPARSE], kWorkSteps[WORK_TYPING]);
}

}  // namespace pavok::bench
