// SPDX-License-Identifier: MIT
#include "programs.h"

#include <cstdlib>
#include <sstream>

#include "e2e/demo_screens.h"

namespace pavok::bench {
namespace {

// Builds the list the side-by-side rounds run: the demo, then one copy of it for each non-empty
// entry of PAVOK_BENCH_BEFORE, then the fixed peers. A peer gets the screen file as its one
// argument and ends on Esc unless another key is passed, as termbox's "q" is.
Program Peer(std::string name, const char* path, const std::string& screen_file, std::string quit = "\x1b") {
  Program p;
  p.name = std::move(name);
  p.options.argv = {path, screen_file};
  p.quit = std::move(quit);
  return p;
}

}  // namespace

std::vector<Program> ComparedPrograms(const std::string& screen_file) {
  Program demo;
  demo.name = "pavokdem";
  demo.options = e2e::DemoOptions();
  demo.demo = true;
  std::vector<Program> programs = {demo};
  if (const char* before = std::getenv("PAVOK_BENCH_BEFORE")) {
    std::stringstream list(before);
    for (std::string entry; std::getline(list, entry, ':');) {
      if (entry.empty()) continue;
      // The first '=' splits the entry: "old=/tmp/a" runs /tmp/a as "old", so a path that itself
      // holds '=' needs a name in front.
      const std::size_t named = entry.find('=');
      Program old = demo;
      old.name = named == std::string::npos ? "before" : entry.substr(0, named);
      old.options.argv = {named == std::string::npos ? entry : entry.substr(named + 1)};
      programs.push_back(old);
    }
  }
  for (Program& peer : std::vector<Program>{
           Peer("nc-20ms", PEER_NCURSES_20MS_PATH, screen_file),
           Peer("nc-tick", PEER_NCURSES_TICK_PATH, screen_file),
           Peer("termbox", PEER_TERMBOX_PATH, screen_file, "q"),
           Peer("slang", PEER_SLANG_PATH, screen_file),
           Peer("floor", PEER_FLOOR_PATH, screen_file),
       })
    programs.push_back(std::move(peer));
  return programs;
}

}  // namespace pavok::bench
