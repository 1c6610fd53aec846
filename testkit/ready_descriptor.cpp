// SPDX-License-Identifier: MIT
#include "testkit/ready_descriptor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace pavok::kit {

ReadyDescriptor::~ReadyDescriptor() {
  if (fd_ >= 0) close(fd_);
}

int ReadyDescriptor::Fd() {
  // The count starts at 1, so it is readable at once; after a failure the next call tries again.
  if (fd_ < 0) fd_ = eventfd(1, EFD_CLOEXEC | EFD_NONBLOCK);
  return fd_;
}

void ReadyDescriptor::KeepReadable() {
  if (fd_ < 0) return;
  pollfd ready{fd_, POLLIN, 0};
  // A zero timeout never waits, and a descriptor still readable gets no further write.
  if (poll(&ready, 1, 0) == 1) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

}  // namespace pavok::kit
