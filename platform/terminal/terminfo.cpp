// SPDX-License-Identifier: MIT
#include "platform/terminal/terminfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace pavok {
namespace {

constexpr int kLegacyMagic = 0432;     // numbers as 16 bits
constexpr int kExtendedMagic = 01036;  // numbers as 32 bits
// ncurses writes no larger entry; a larger file is not one.
constexpr std::size_t kMaxEntrySize = 32768;

// Positions in the standard capability order.
constexpr std::size_t kBce = 28;
constexpr std::size_t kSmacs = 25;
constexpr std::size_t kRmacs = 38;
constexpr std::size_t kAcsc = 146;
constexpr std::size_t kEnacs = 155;
constexpr std::size_t kCsr = 3;
constexpr std::size_t kEl = 6;
constexpr std::size_t kDl1 = 22;
constexpr std::size_t kIl1 = 53;
constexpr std::size_t kDl = 106;
constexpr std::size_t kIl = 110;
constexpr std::size_t kInd = 129;
constexpr std::size_t kRi = 130;

int Short(std::string_view bytes, std::size_t at) {
  const auto lo = static_cast<unsigned char>(bytes[at]);
  const auto hi = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
}

bool IsDelayCharacter(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '*' || c == '/'; }

// Leaves out delays such as $<5> or $<2*/>, and those that taking one out brings
// together, as in $<1$<2>>: the renderer never waits, nor sends a delay as text.
// Linear: a '>' that closes no delay stays, so no character is looked back at twice.
std::string WithoutPadding(std::string_view s) {
  std::string out;
  for (const char c : s) {
    if (c == '>') {
      std::size_t start = out.size();
      while (start > 0 && IsDelayCharacter(out[start - 1])) --start;
      if (start < out.size() && start >= 2 && out.compare(start - 2, 2, "$<") == 0) {
        out.resize(start - 2);
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
  // Non-blocking, so a FIFO in the way cannot hold the program up.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> result;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<std::size_t>(st.st_size) <= kMaxEntrySize) {
    // One byte more than fstat said, to see a file that grew since.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got == static_cast<std::size_t>(st.st_size)) {
      bytes.resize(got);
      result = std::move(bytes);
    }
  }
  close(fd);
  return result;
}

}  // namespace

std::optional<TerminfoEntry> ParseTerminfo(std::string_view file) {
  if (file.size() < 12 || file.size() > kMaxEntrySize) return std::nullopt;
  const int magic = Short(file, 0);
  if (magic != kLegacyMagic && magic != kExtendedMagic) return std::nullopt;
  const std::size_t number_size = magic == kLegacyMagic ? 2 : 4;
  const int names = Short(file, 2);
  const int booleans = Short(file, 4);
  const int numbers = Short(file, 6);
  const int strings = Short(file, 8);
  const int table_size = Short(file, 10);
  if (names < 0 || booleans < 0 || numbers < 0 || strings < 0 || table_size < 0) return std::nullopt;

  // Each count is below 32768, so these sums cannot overflow.
  const std::size_t booleans_at = 12 + static_cast<std::size_t>(names);
  std::size_t numbers_at = booleans_at + static_cast<std::size_t>(booleans);
  if (numbers_at % 2 != 0) ++numbers_at;  // the numbers start on an even byte
  const std::size_t strings_at = numbers_at + static_cast<std::size_t>(numbers) * number_size;
  const std::size_t table_at = strings_at + static_cast<std::size_t>(strings) * 2;
  const std::size_t table_end = table_at + static_cast<std::size_t>(table_size);
  if (table_end > file.size()) return std::nullopt;

  const auto string = [&](std::size_t index) -> std::string {
    if (index >= static_cast<std::size_t>(strings)) return "";
    const int offset = Short(file, strings_at + 2 * index);
    if (offset < 0 || offset >= table_size) return "";  // absent, cancelled, or out of the table
    const std::string_view rest =
        file.substr(table_at + static_cast<std::size_t>(offset), static_cast<std::size_t>(table_size - offset));
    const std::size_t nul = rest.find('\0');
    if (nul == std::string_view::npos) return "";  // runs off the table
    return WithoutPadding(rest.substr(0, nul));
  };

  TerminfoEntry entry;
  entry.bce = kBce < static_cast<std::size_t>(booleans) && file[booleans_at + kBce] == 1;
  entry.acsc = string(kAcsc);
  entry.smacs = string(kSmacs);
  entry.rmacs = string(kRmacs);
  entry.enacs = string(kEnacs);
  entry.csr = string(kCsr);
  entry.ind = string(kInd);
  entry.ri = string(kRi);
  entry.il1 = string(kIl1);
  entry.dl1 = string(kDl1);
  entry.il = string(kIl);
  entry.dl = string(kDl);
  entry.el = string(kEl);
  return entry;
}

std::vector<std::string> TerminfoDirectories(const TerminfoPlaces& places) {
  std::vector<std::string> dirs;
  if (places.terminfo && *places.terminfo) dirs.emplace_back(places.terminfo);
  if (places.home && *places.home) dirs.push_back(std::string(places.home) + "/.terminfo");
  if (places.terminfo_dirs) {
    const std::string_view list(places.terminfo_dirs);
    std::size_t start = 0;
    while (start <= list.size()) {
      std::size_t end = list.find(':', start);
      if (end == std::string_view::npos) end = list.size();
      // An empty part stands for the system's directories, which come last anyway.
      if (end > start) dirs.emplace_back(list.substr(start, end - start));
      start = end + 1;
    }
  }
  for (const char* system : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) dirs.emplace_back(system);
  return dirs;
}

std::optional<TerminfoEntry> FindTerminfo(std::string_view term, const std::vector<std::string>& directories) {
  // A name is one path component of printable characters.
  if (term.empty() || term.size() > 255 || term == "." || term == "..") return std::nullopt;
  for (const char c : term)
    if (c == '/' || c <= ' ' || c > '~') return std::nullopt;
  const std::string name(term);
  constexpr std::string_view kHex = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(term[0]);
  const std::string hex{kHex[first >> 4], kHex[first & 15]};
  for (const std::string& dir : directories) {
    for (const std::string& sub : {std::string(1, term[0]), hex}) {
      const auto bytes = ReadSmallFile(dir + "/" + sub + "/" + name);
      if (!bytes) continue;
      if (auto entry = ParseTerminfo(*bytes)) return entry;
    }
  }
  return std::nullopt;
}

std::optional<TerminfoEntry> LoadTerminfo() {
  const char* term = std::getenv("TERM");
  if (!term) return std::nullopt;
  TerminfoPlaces places;
  places.terminfo = secure_getenv("TERMINFO");
  places.home = secure_getenv("HOME");
  places.terminfo_dirs = secure_getenv("TERMINFO_DIRS");
  return FindTerminfo(term, TerminfoDirectories(places));
}

}  // namespace pavok
