// The mouse driver vector: the one way the library reaches a mouse.
#pragma once

#include <cstdint>

namespace pavok {

// A driver register record: eight 16-bit words in interrupt order.
struct Registers {
  std::int16_t AX = 0, BX = 0, CX = 0, DX = 0, BP = 0, SI = 0, DI = 0, FLAGS = 0;
  friend bool operator==(const Registers&, const Registers&) = default;
};

// Whatever answers the mouse interrupt. It receives the registers as loaded and
// changes those it answers in; a function it does not know leaves them alone.
class MouseDriver {
 public:
  virtual ~MouseDriver() = default;
  virtual void Interrupt(Registers& regs) = 0;
};

// Installs `driver` as the interrupt's handler (nullptr removes it) and returns the
// previous one. The caller keeps ownership.
MouseDriver* InstallMouseDriver(MouseDriver* driver);
MouseDriver* InstalledMouseDriver();

// Loads `in`, issues the interrupt and stores the result in `out`. With no driver
// installed the registers come back unchanged, so function 0 answers AX = 0.
void CallMouseDriver(const Registers& in, Registers& out);

}  // namespace pavok
