// SPDX-License-Identifier: MIT
// echo's test on the installed kit: its own end and the end of input, where the
// kit's unwinding must run the program's destructors.
#include <PAVOKTST.h>

#include <cstdio>
#include <string>

// Runs echo_main twice in one process, each run between its own PavokTestBegin and PavokTestEnd,
// with the screen rows read before the end call. A failed check is printed and counted instead of
// stopping the test, so both runs report and the exit status is 1 if either went wrong.
int echo_main();
extern bool console_closed;

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::printf("kit consumer: %s\n", what);
  ++failures;
}

std::string Row(int row) {
  char text[PAVOK_TEST_ROW_SIZE];
  return PavokTestRow(row, text, sizeof text, PAVOK_TEST_UTF8) < 0 ? "(error)" : text;
}

}  // namespace

int main() {
  int status = -1;
  PavokTestBegin();
  PavokTestKeys("hi");
  PavokTestKeys("\x1b");
  Check(PavokTestRun(echo_main, status) == PAVOK_TEST_RETURNED, "Esc: the program returns");
  Check(status == 0, "Esc: status 0");
  Check(Row(1) == "Type; Esc ends." && Row(3) == "hi", "Esc: the screen it left");
  Check(console_closed, "Esc: the console object was destroyed");
  PavokTestEnd();

  // The first run left the flag true and echo never clears it, so without this reset the
  // destructor check below would pass unearned.
  console_closed = false;
  PavokTestBegin();
  PavokTestKeys("ab");
  PavokTestEndWith(nullptr);
  Check(PavokTestRun(echo_main, status) == PAVOK_TEST_EXITED, "end of input: ends inside Pavok");
  Check(status == 0, "end of input: status 0");
  Check(Row(3) == "ab", "end of input: the screen it left");
  Check(console_closed, "end of input: the console object was destroyed on the way out");
  PavokTestEnd();

  if (failures != 0) return 1;
  std::printf("kit consumer: ok\n");
  return 0;
}
