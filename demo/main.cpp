// pavokdem: the demonstration program of the Pavok mouse routines.
#include <cstdio>

#include "demo/pavokdem.h"
#include "PAVOKTRM.h"

int main() {
  if (PavokConsoleStart() < 0) {
    std::fprintf(stderr, "pavokdem: cannot set up the terminal\n");
    return 1;
  }
  RunDemo();
}
