/* SPDX-License-Identifier: MIT */
/* The program's kit test: the kit's console and mouse, and the scripted key. It
 * prints "kit test: ok" only when all of it held, so a program that ran elsewhere
 * and ended the process inside the library never passes for one that ran here. */
#include <PAVOKTST.h>
#include <stdio.h>
#include <string.h>

int program_main(void);

int main(void) {
  char first[PAVOK_TEST_ROW_SIZE];
  char second[PAVOK_TEST_ROW_SIZE];
  int status = -1;
  PavokTestBegin();
  PavokTestKeys("q");
  const int how = PavokTestRun(program_main, &status);
  PavokTestRow(1, first, sizeof first, PAVOK_TEST_UTF8);
  PavokTestRow(2, second, sizeof second, PAVOK_TEST_UTF8);
  PavokTestEnd();
  if (how != PAVOK_TEST_RETURNED || status != 0 || strcmp(first, "console 1 mouse -1") != 0 ||
      strcmp(second, "key q") != 0) {
    printf("kit test: run %d status %d, rows '%s' '%s'\n", how, status, first, second);
    return 1;
  }
  printf("kit test: ok\n");
  return 0;
}
