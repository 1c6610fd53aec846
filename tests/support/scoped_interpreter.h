// SPDX-License-Identifier: MIT
// COMSPEC set for the length of a test, then put back as it was.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace pavok::testing {

class ScopedInterpreter {
 public:
  explicit ScopedInterpreter(const std::string& interpreter) {
    if (const char* old = std::getenv("COMSPEC")) saved_ = old;
    setenv("COMSPEC", interpreter.c_str(), 1);
  }
  ~ScopedInterpreter() {
    if (saved_) setenv("COMSPEC", saved_->c_str(), 1);
    else unsetenv("COMSPEC");
  }
  ScopedInterpreter(const ScopedInterpreter&) = delete;
  ScopedInterpreter& operator=(const ScopedInterpreter&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace pavok::testing
