/* SPDX-License-Identifier: MIT */
/* The keys run's program: logs each key PavokPollKey gives, with the shift flags
 * PavokShiftFlags gives with it, one line each ("key 0 116 flags 04" for
 * Ctrl+Right), to the file named by its argument, until the key q. */
#include <PAVOKKEY.h>
#include <PAVOKTRM.h>
#include <stdio.h>

int main(int argc, char** argv) {
  FILE* log;
  char key[2];
  int n;
  if (argc != 2 || !(log = fopen(argv[1], "a"))) return 2;
  if (PavokConsoleStart() != 1) return 2;
  PavokWriteLine("keys");
  while ((n = PavokPollKey(key)) >= 0) {
    if (n == 0) continue;
    if (n == 2) fprintf(log, "key 0 %d flags %02X\n", (unsigned char)key[1], (unsigned)PavokShiftFlags());
    else fprintf(log, "key %d flags %02X\n", (unsigned char)key[0], (unsigned)PavokShiftFlags());
    fflush(log);
    if (n == 1 && key[0] == 'q') break;
  }
  PavokConsoleEnd();
  return fclose(log) == 0 ? 0 : 2;
}
