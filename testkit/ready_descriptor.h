// SPDX-License-Identifier: MIT
// The descriptor a scripted program watches in its own poll(): an eventfd kept
// readable for the whole run, since a program that looks always has something
// coming (the script's next step, input on its way, the end input, or the stop).
#pragma once

namespace pavok::kit {

class ReadyDescriptor {
 public:
  ReadyDescriptor() = default;
  ~ReadyDescriptor();
  ReadyDescriptor(const ReadyDescriptor&) = delete;
  ReadyDescriptor& operator=(const ReadyDescriptor&) = delete;

  // The descriptor, made on the first call; -1 when none can be made.
  int Fd();
  // Readable again, should the program have read it empty.
  void KeepReadable();

 private:
  int fd_ = -1;
};

}  // namespace pavok::kit
