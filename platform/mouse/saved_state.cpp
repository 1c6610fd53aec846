// SPDX-License-Identifier: MIT
#include "platform/mouse/saved_state.h"

#include <array>
#include <cstring>

namespace pavok {
namespace {

// A tag that tells a saved state from any other bytes, and from one saved by a
// build whose settings have another size; the sum tells it from one changed since,
// whose handler pointers would no longer be the program's.
struct Header {
  std::array<char, 4> tag{'P', 'V', '3', '3'};
  std::uint32_t size = sizeof(DriverSettings);
  std::uint32_t sum = 0;
};

// FNV-1a over the settings' bytes.
std::uint32_t Sum(const unsigned char* bytes, std::size_t size) {
  constexpr std::uint32_t kOffset = 2166136261U;
  constexpr std::uint32_t kPrime = 16777619U;
  std::uint32_t sum = kOffset;
  for (std::size_t i = 0; i < size; ++i) sum = (sum ^ bytes[i]) * kPrime;
  return sum;
}

constexpr std::size_t kSavedBytes = sizeof(Header) + sizeof(DriverSettings);
static_assert(kSavedBytes <= INT16_MAX);

}  // namespace

std::int16_t SavedStateSize() { return static_cast<std::int16_t>(kSavedBytes); }

bool SaveState(const DriverSettings& settings, void* buffer, std::size_t size) {
  if (buffer == nullptr || size < kSavedBytes) return false;
  Header header;
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::memcpy(bytes + sizeof header, &settings, sizeof settings);
  header.sum = Sum(bytes + sizeof header, sizeof settings);
  std::memcpy(bytes, &header, sizeof header);
  return true;
}

bool RestoreState(DriverSettings& settings, const void* buffer, std::size_t size) {
  if (buffer == nullptr || size < kSavedBytes) return false;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  Header header;
  std::memcpy(&header, bytes, sizeof header);
  const Header want;
  if (header.tag != want.tag || header.size != want.size) return false;
  if (header.sum != Sum(bytes + sizeof header, sizeof settings)) return false;
  std::memcpy(&settings, bytes + sizeof header, sizeof settings);
  return true;
}

}  // namespace pavok
