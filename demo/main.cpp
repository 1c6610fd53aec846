// SPDX-License-Identifier: MIT
// pavokdem: the demonstration program of the Pavok mouse routines.
#include <cstdio>
#include <cstring>

#include "PAVOKTRM.h"
#include "demo/pavokdem.h"

int main(int argc, char** argv) {
  // The demo takes no command line; --version alone is answered and ends.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("pavokdem %s\n", PavokVersion());
    return 0;
  }
  if (argc > 1) {
    std::fputs("usage: pavokdem [--version]\n", stderr);
    return 2;
  }
  // Esc at the size notice ends the demo, as Esc ends its menu.
  PavokOnNoticeEsc(PAVOK_NOTICE_ESC_END);
  if (PavokConsoleStart() < 0) {
    std::fprintf(stderr, "pavokdem: cannot set up the terminal\n");
    return 1;
  }
  RunDemo();
}
