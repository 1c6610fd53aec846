// SPDX-License-Identifier: MIT
// Fuzzes the terminfo reader: the input as a compiled entry, as a file found by
// name, and up to its first NUL as $TERM and $TERMINFO_DIRS. The seeds in
// terminfo_corpus/ are ncurses' own compiled entries (Debian's ncurses-base and
// ncurses-term, under ncurses' MIT-style licence), 16-bit and 32-bit ones.
//
// Checks:
// - an entry comes only from 12 to 32768 bytes with one of the two magic numbers;
// - its strings hold no NUL and no padding, fit in the string table, and match
//   term(5) as read here apart from the reader, bce too;
// - the same entry comes from the same bytes at another address, from the file
//   read through FindTerminfo, with bytes after it (past 32768 in all, nothing),
//   with its numbers 16 or 32 bits wide, and with other names, numbers and
//   booleans but bce;
// - a prefix gives nothing or the same entry, and from the shortest prefix that
//   gives one every longer prefix does (checked at a few cuts);
// - a $TERM other than the one entry's name finds nothing, however it tries to
//   reach the decoys;
// - the directory list keeps $TERMINFO_DIRS' non-empty parts in order.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/terminfo.h"

namespace {

namespace fs = std::filesystem;
using pavok::TerminfoEntry;

constexpr std::size_t kMaxEntry = 32768;
// Places in the standard capability order, written out here as an independent
// check of the reader's.
constexpr std::size_t kBce = 28;
constexpr std::size_t kSmacs = 25;
constexpr std::size_t kRmacs = 38;
constexpr std::size_t kAcsc = 146;
constexpr std::size_t kEnacs = 155;

void Check(bool ok) {
  if (!ok) std::abort();
}

int Short(std::string_view b, std::size_t at) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8));
}

void PutShort(std::string& b, std::size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// The sections of a compiled entry as term(5) lays them out, when the header's
// counts are not negative.
struct Layout {
  bool extended = false;
  std::size_t names_at = 12, booleans_at = 0, booleans = 0, numbers_at = 0, numbers = 0;
  std::size_t offsets_at = 0, strings = 0, table_at = 0, table_size = 0;
  std::size_t NumberSize() const { return extended ? 4 : 2; }
  std::size_t NumbersEnd() const { return numbers_at + numbers * NumberSize(); }
};

std::optional<Layout> LayoutOf(std::string_view file) {
  if (file.size() < 12) return std::nullopt;
  const int magic = Short(file, 0);
  if (magic != 0432 && magic != 01036) return std::nullopt;
  for (std::size_t at = 2; at < 12; at += 2)
    if (Short(file, at) < 0) return std::nullopt;
  Layout l;
  l.extended = magic == 01036;
  l.booleans_at = l.names_at + static_cast<std::size_t>(Short(file, 2));
  l.booleans = static_cast<std::size_t>(Short(file, 4));
  l.numbers_at = (l.booleans_at + l.booleans + 1) / 2 * 2;
  l.numbers = static_cast<std::size_t>(Short(file, 6));
  l.offsets_at = l.NumbersEnd();
  l.strings = static_cast<std::size_t>(Short(file, 8));
  l.table_at = l.offsets_at + 2 * l.strings;
  l.table_size = static_cast<std::size_t>(Short(file, 10));
  return l;
}

// The same entry with its numbers in the other width: sign-extended to 32 bits,
// or cut to their low 16.
std::optional<std::string> OtherWidth(std::string_view file, const Layout& l) {
  if (l.NumbersEnd() > file.size()) return std::nullopt;
  std::string out(file.substr(0, l.numbers_at));
  PutShort(out, 0, l.extended ? 0432 : 01036);
  for (std::size_t i = 0; i < l.numbers; ++i) {
    const std::string_view n = file.substr(l.numbers_at + i * l.NumberSize(), l.NumberSize());
    out += n.substr(0, 2);
    if (!l.extended) out += (n[1] & 0x80) ? "\xff\xff" : std::string(2, '\0');
  }
  out += file.substr(l.NumbersEnd());
  return out;
}

// Everything the reader has no use for changed: the names, every boolean but
// bce, the pad byte and the numbers.
std::string Scrambled(std::string_view file, const Layout& l) {
  std::string out(file);
  const std::size_t end = std::min(l.NumbersEnd(), out.size());
  for (std::size_t i = l.names_at; i < end; ++i)
    if (i != l.booleans_at + kBce || l.booleans <= kBce) out[i] = static_cast<char>(out[i] ^ 0x5A);
  return out;
}

// Where the first padding lies: $< then digits, '.', '*' or '/', then >.
std::optional<std::pair<std::size_t, std::size_t>> FirstPadding(std::string_view s) {
  for (std::size_t at = s.find("$<"); at != std::string_view::npos; at = s.find("$<", at + 1)) {
    std::size_t end = at + 2;
    while (end < s.size() && std::string_view("0123456789.*/").find(s[end]) != std::string_view::npos) ++end;
    if (end > at + 2 && end < s.size() && s[end] == '>') return std::pair{at, end + 1 - at};
  }
  return std::nullopt;
}

// A capability's string as term(5) has it, the padding taken out one at a time
// until none is left; nullopt where that would be slow.
std::optional<std::string> ExpectedString(std::string_view file, const Layout& l, std::size_t index) {
  if (index >= l.strings) return "";
  const int offset = Short(file, l.offsets_at + 2 * index);
  if (offset < 0 || static_cast<std::size_t>(offset) >= l.table_size) return "";
  const std::string_view table = file.substr(l.table_at, l.table_size);
  const std::size_t nul = table.find('\0', static_cast<std::size_t>(offset));
  if (nul == std::string_view::npos) return "";
  std::string s(table.substr(static_cast<std::size_t>(offset), nul - static_cast<std::size_t>(offset)));
  if (s.size() > 4096) return std::nullopt;
  while (const auto padding = FirstPadding(s)) s.erase(padding->first, padding->second);
  return s;
}

void CheckString(const std::string& s, const std::optional<std::string>& expected, const Layout& l) {
  Check(s.find('\0') == std::string::npos);
  Check(!FirstPadding(s));
  Check(s.empty() || s.size() < l.table_size);
  if (expected) Check(s == *expected);
}

std::optional<TerminfoEntry> Parse(std::string_view bytes) {
  const std::string copy(bytes);  // at its own address, ending where the input ends
  return pavok::ParseTerminfo(copy);
}

// Nothing from a cut entry, or the whole entry; once a prefix gives it, every
// longer one does.
void CheckPrefixes(std::string_view file, const TerminfoEntry& entry) {
  std::size_t lo = 0, hi = file.size();  // the shortest prefix that parses lies in (lo, hi]
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    (Parse(file.substr(0, mid)) ? hi : lo) = mid;
  }
  for (const std::size_t n : {hi - 1, hi, file.size() / 2, file.size() / 3, file.size() - 1, std::size_t{12}}) {
    if (n > file.size()) continue;
    const auto cut = Parse(file.substr(0, n));
    Check(cut.has_value() == (n >= hi));
    if (cut) Check(*cut == entry);
  }
}

void CheckEntry(std::string_view file, const TerminfoEntry& entry) {
  Check(file.size() >= 12 && file.size() <= kMaxEntry);
  const auto layout = LayoutOf(file);
  Check(layout.has_value());
  const Layout& l = *layout;
  Check(l.table_at + l.table_size <= file.size());
  Check(entry.bce == (l.booleans > kBce && file[l.booleans_at + kBce] == 1));
  CheckString(entry.smacs, ExpectedString(file, l, kSmacs), l);
  CheckString(entry.rmacs, ExpectedString(file, l, kRmacs), l);
  CheckString(entry.acsc, ExpectedString(file, l, kAcsc), l);
  CheckString(entry.enacs, ExpectedString(file, l, kEnacs), l);

  Check(Parse(Scrambled(file, l)) == entry);
  if (const auto other = OtherWidth(file, l); other && other->size() <= kMaxEntry) Check(Parse(*other) == entry);

  std::string longer(file);
  longer.append(file.rbegin(), file.rbegin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(file.size(), 64)));
  if (longer.size() <= kMaxEntry) Check(Parse(longer) == entry);
  longer.resize(kMaxEntry + 1, '\0');
  Check(!pavok::ParseTerminfo(longer));  // no entry is that large
  CheckPrefixes(file, entry);
}

// A directory with one entry, "fuzz", that holds the input, and decoys beside and
// above it that a name must never reach.
struct Place {
  fs::path root;
  fs::path dir;
};

const Place& Fixture() {
  static const Place place = [] {
    std::string pattern = (fs::temp_directory_path() / "pavok_terminfo_fuzz_XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr);
    Place p{pattern, fs::path(pattern) / "db"};
    fs::create_directories(p.dir / "f");
    const std::string empty_entry("\x1a\x01\0\0\0\0\0\0\0\0\0\0", 12);  // counts of 0: parses
    Check(pavok::ParseTerminfo(empty_entry).has_value());
    for (const fs::path& decoy : {p.root / "decoy", p.dir / "decoy", p.root / "f" / "fuzz"}) {
      fs::create_directories(decoy.parent_path());
      std::ofstream(decoy, std::ios::binary) << empty_entry;
    }
    return p;
  }();
  // Registered after `place` is made, so it runs before `place` is gone.
  static const bool cleanup = std::atexit([] { fs::remove_all(Fixture().root); }) == 0;
  (void)cleanup;
  return place;
}

void CheckFound(std::string_view data, const std::optional<TerminfoEntry>& parsed, std::string_view first_part) {
  const Place& place = Fixture();
  {
    // A new file each time: overwriting one in place makes ext4 flush it to disk.
    const fs::path path = place.dir / "f" / "fuzz";
    fs::remove(path);
    std::ofstream out(path, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    Check(static_cast<bool>(out));
  }
  const std::vector<std::string> dirs{place.dir.string()};
  Check(pavok::FindTerminfo("fuzz", dirs) == parsed);
  const std::string_view term = first_part.substr(0, 300);
  if (term != "fuzz") Check(!pavok::FindTerminfo(term, dirs).has_value());
}

void CheckDirectories(const std::string& list) {
  const std::vector<std::string> dirs = pavok::TerminfoDirectories({nullptr, nullptr, list.c_str()});
  Check(dirs.size() >= 3);
  Check(std::vector<std::string>(dirs.end() - 3, dirs.end()) ==
        (std::vector<std::string>{"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}));
  std::string joined;
  for (auto it = dirs.begin(); it != dirs.end() - 3; ++it) {
    Check(!it->empty() && it->find(':') == std::string::npos);
    joined += (joined.empty() ? "" : ":") + *it;
  }
  std::string expected;  // the list without empty parts
  for (const char c : list)
    if (c != ':' || (!expected.empty() && expected.back() != ':')) expected += c;
  if (!expected.empty() && expected.back() == ':') expected.pop_back();
  Check(joined == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto entry = pavok::ParseTerminfo(file);
  Check(Parse(file) == entry);
  if (entry) CheckEntry(file, *entry);
  const std::string first_part(file.substr(0, file.find('\0')));  // as an environment variable holds it
  CheckFound(file, entry, first_part);
  CheckDirectories(first_part);
  return 0;
}
