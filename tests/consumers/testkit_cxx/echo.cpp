// SPDX-License-Identifier: MIT
// A C++ program as an application writes one: its console held by an object, the
// typed text echoed on row 3 until Esc.
#include <PAVOKTRM.h>

#include <string>

bool console_closed = false;

namespace {

class ConsoleSession {
 public:
  ConsoleSession() : started_(PavokConsoleStart() >= 0) {}
  ~ConsoleSession() {
    if (started_) PavokConsoleEnd();
    console_closed = true;
  }
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;
  bool Started() const { return started_; }

 private:
  bool started_;
};

}  // namespace

int echo_main() {
  ConsoleSession console;
  if (!console.Started()) return 1;
  PavokWriteLine("Type; Esc ends.");
  std::string typed;
  char key[2];
  for (;;) {
    const int n = PavokPollKey(key);
    if (n == 1 && key[0] == 27) break;
    if (n == 1 && key[0] >= ' ') {
      typed += key[0];
      PavokLocate(3, 1);
      PavokWrite(typed.c_str());
    }
  }
  return 0;
}
