// SPDX-License-Identifier: MIT
// The log that the e2e test programs (e2e/programs) write, one line for each thing
// they saw, and the options that start one of them in the pseudo-terminal.
#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/pty_terminal.h"
#include "support/scratch_folder.h"

namespace pavok::e2e {

class ProbeLog {
 public:
  ProbeLog() : path_(folder_.Path("probe.log").string()) {}

  const std::string& Path() const { return path_; }
  std::vector<std::string> Lines() const {
    std::ifstream in(path_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool Has(std::string_view line) const {
    for (const std::string& l : Lines())
      if (l == line) return true;
    return false;
  }
  // The first line that begins with `prefix`; empty when there is none.
  std::string Starting(std::string_view prefix) const {
    for (const std::string& l : Lines())
      if (l.rfind(prefix, 0) == 0) return l;
    return {};
  }
  std::string Text() const {
    std::string all;
    for (const std::string& l : Lines()) all += l + "\n";
    return all;
  }

  // The program at `path` (PAVOK_PROBE_PATH, say) in `mode`, writing this log.
  StartOptions Options(const char* path, const std::string& mode) const {
    StartOptions options;
    options.argv = {path, mode, path_};
    return options;
  }

 private:
  testing::ScratchFolder folder_{"pavok-probe"};  // also holds what a test writes beside the log
  std::string path_;
};

}  // namespace pavok::e2e
