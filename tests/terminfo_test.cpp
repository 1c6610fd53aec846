// SPDX-License-Identifier: MIT
#include "platform/terminal/terminfo.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pavok {
namespace {

namespace fs = std::filesystem;

// Positions in the standard capability order, written out here as an independent
// check of the reader's.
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

// A compiled entry laid out as term(5) says: header, names, booleans, a pad byte to
// an even offset, numbers (16 or 32 bits), string offsets, string table.
struct Crafted {
  // Switches the magic number and the width of the numbers together; the counts and string offsets
  // stay 16 bits wide in both forms.
  bool extended = false;
  std::string names = "crafted|an entry made by the test";
  // Just long enough to hold bce as its last flag: 29 booleans, all unset.
  std::vector<signed char> booleans = std::vector<signed char>(kBce + 1, 0);
  std::vector<int> numbers = {80, 24, 8};
  // One slot for each place up to enacs, 156 in all. An empty optional is an absent capability,
  // which is not the same as a capability whose value is an empty string.
  std::vector<std::optional<std::string>> strings = std::vector<std::optional<std::string>>(kEnacs + 1);

  // Throws std::out_of_range for an index past the current size, so a string dropped by a resize
  // cannot be set by mistake. The returned reference lets calls be chained.
  Crafted& Set(std::size_t index, std::string value) {
    strings.at(index) = std::move(value);
    return *this;
  }
  std::size_t NumbersAt() const {
    // 12 is the header's six 16-bit fields, and the 1 is the NUL after the names. With the
    // defaults this is 12 + 33 + 1 + 29 = 75, rounded up to 76. It must agree with the padding
    // Bytes() writes, or the cases that patch an offset would hit the wrong bytes.
    const std::size_t at = 12 + names.size() + 1 + booleans.size();
    return at + at % 2;
  }
  // Following on from 76, the three numbers put the offsets at 82 in the legacy form and at 88 in
  // the 32-bit form. The offset of string i is then at OffsetsAt() + 2 * i.
  std::size_t OffsetsAt() const { return NumbersAt() + numbers.size() * (extended ? 4 : 2); }

  std::string Bytes() const {
    std::string table;
    std::vector<int> offsets;
    for (const auto& s : strings) {
      if (!s) {
        // -1 is the format's mark for an absent string; it takes an offset slot but no room in the
        // table.
        offsets.push_back(-1);
        continue;
      }
      // Taken before the string is appended, so it is where the string starts. For Full() the
      // offsets are smacs 0, rmacs 4, acsc 8 and enacs 17, in a table of 21 bytes.
      offsets.push_back(static_cast<int>(table.size()));
      table += *s;
      table += '\0';
    }
    std::string out;
    const auto put16 = [&out](int v) {
      // Low byte first, as the format wants on any host. Negative values come out in two's
      // complement, so -1 becomes FF FF.
      out += static_cast<char>(v & 0xFF);
      out += static_cast<char>((v >> 8) & 0xFF);
    };
    put16(extended ? 01036 : 0432);
    put16(static_cast<int>(names.size() + 1));
    put16(static_cast<int>(booleans.size()));
    put16(static_cast<int>(numbers.size()));
    put16(static_cast<int>(strings.size()));
    put16(static_cast<int>(table.size()));
    out += names;
    out += '\0';
    for (const signed char b : booleans) out += static_cast<char>(b);
    if (out.size() % 2 != 0) out += '\0';
    for (const int n : numbers) {
      put16(n);
      // The low half is already written, so adding the high half makes a little-endian 32-bit
      // number.
      if (extended) put16(n >> 16);
    }
    for (const int o : offsets) put16(o);
    return out + table;
  }
};

// The entry most cases start from. It sets bce and the four character set strings, so a case need
// only spoil the one thing it is about. As enacs has the highest place, its NUL is the last byte
// of the file.
Crafted Full(bool extended) {
  Crafted c;
  c.extended = extended;
  c.booleans[kBce] = 1;
  c.Set(kAcsc, "``aaqqxx").Set(kSmacs, "\x1b(0").Set(kRmacs, "\x1b(B").Set(kEnacs, "\x1b)0");
  return c;
}

// Patches a finished entry, for states that Bytes() cannot produce, such as a cancelled string or
// a count that does not match. Both bytes at the position must exist; nothing checks it.
void SetShort(std::string& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// The expected result of a parse. The row editing strings keep their defaults, and
// ParsesCompiledEntries does not compare them.
TerminfoEntry Entry(bool bce, std::string acsc, std::string smacs, std::string rmacs, std::string enacs) {
  TerminfoEntry entry;
  entry.bce = bce;
  entry.acsc = std::move(acsc);
  entry.smacs = std::move(smacs);
  entry.rmacs = std::move(rmacs);
  entry.enacs = std::move(enacs);
  return entry;
}

struct ParseCase {
  const char* name;
  std::function<std::string()> bytes;
  // Empty when the whole entry must be refused. A fault in a single string instead leaves an entry
  // in which that string is empty.
  std::optional<TerminfoEntry> entry;
};

// clang-format off
const ParseCase kParseCases[] = {
    {"legacy numbers", [] { return Full(false).Bytes(); }, Entry(true, "``aaqqxx", "\x1b(0", "\x1b(B", "\x1b)0")},
    {"32-bit numbers", [] { return Full(true).Bytes(); }, Entry(true, "``aaqqxx", "\x1b(0", "\x1b(B", "\x1b)0")},
    {"a pad byte after an odd names and booleans section",
     [] {
       Crafted c = Full(true);
       // The names with their NUL and the booleans come to 34 + 29 = 63 bytes by default, and to
       // 64 here, so the cases cover both parities.
       c.names += "x";
       return c.Bytes();
     },
     Entry(true, "``aaqqxx", "\x1b(0", "\x1b(B", "\x1b)0")},
    {"no bce", [] {
       Crafted c = Full(false);
       c.booleans[kBce] = 0;
       return c.Bytes();
     },
     Entry(false, "``aaqqxx", "\x1b(0", "\x1b(B", "\x1b)0")},
    {"fewer booleans than bce's place", [] {
       Crafted c = Full(false);
       // Drops index 28, and the flag now last, index 27, is set to catch a reader that is one
       // place off. The names start at 12 and the booleans at 46, so the byte at bce's place is
       // 74, where the numbers begin with 80: a reader that ignored the count would find a nonzero
       // value there.
       c.booleans.resize(kBce);
       c.booleans.back() = 1;
       return c.Bytes();
     },
     Entry(false, "``aaqqxx", "\x1b(0", "\x1b(B", "\x1b)0")},
    {"fewer strings than enacs's place", [] {
       Crafted c = Full(false);
       // Keeps acsc, at 146, as the last string; enacs, at 155, then has no offset and must read
       // as empty.
       c.strings.resize(kAcsc + 1);
       return c.Bytes();
     },
     Entry(true, "``aaqqxx", "\x1b(0", "\x1b(B", "")},
    {"padding left out", [] {
       Crafted c = Full(false);
       // Padding is a number with optional * and / marks inside $<...>. The two groups in enacs
       // hold no number, so they are ordinary text and stay.
       c.Set(kSmacs, "\x0e$<5>").Set(kRmacs, "$<2*/>\x0f").Set(kEnacs, "a$<>b$<x>");
       return c.Bytes();
     },
     Entry(true, "``aaqqxx", "\x0e", "\x0f", "a$<>b$<x>")},
    {"padding that taking out padding leaves", [] {
       Crafted c = Full(false);
       // Taking out the inner $<2> turns $<1$<2>> into $<1>, which is padding again and must go
       // too, so one pass is not enough. In enacs the same step leaves $<1x>, which is no padding
       // and stays.
       c.Set(kSmacs, "\x0e$<1$<2>>").Set(kRmacs, "$<$<5>5>\x0f").Set(kEnacs, "$<1$<2>x>");
       return c.Bytes();
     },
     Entry(true, "``aaqqxx", "\x0e", "\x0f", "$<1x>")},
    {"absent and cancelled strings", [] {
       Crafted c = Full(false);
       c.strings[kSmacs].reset();
       std::string bytes = c.Bytes();
       // -2 marks a cancelled string. The slot patched is at 82 + 2 * 38 = 158; smacs, reset
       // above, has -1 in its own slot, and both must read as empty.
       SetShort(bytes, c.OffsetsAt() + 2 * kRmacs, -2);
       return bytes;
     },
     Entry(true, "``aaqqxx", "", "", "\x1b)0")},
    {"an offset past the table", [] {
       Crafted c = Full(false);
       std::string bytes = c.Bytes();
       // The table has only 21 bytes, so 30000 points outside it. Only smacs is lost; the rest of
       // the entry is still good.
       SetShort(bytes, c.OffsetsAt() + 2 * kSmacs, 30000);
       return bytes;
     },
     Entry(true, "``aaqqxx", "", "\x1b(B", "\x1b)0")},
    {"a last string without its terminating NUL", [] {
       Crafted c = Full(false);
       std::string bytes = c.Bytes();
       bytes.back() = 'x';  // enacs is the table's last string
       return bytes;
     },
     Entry(true, "``aaqqxx", "\x1b(0", "\x1b(B", "")},
    {"a string table longer than the file", [] {
       Crafted c = Full(false);
       std::string bytes = c.Bytes();
       // Byte 10 of the header is the table's size. A size the file cannot hold spoils the whole
       // entry, unlike a single bad offset.
       SetShort(bytes, 10, 20000);
       return bytes;
     },
     std::nullopt},
    {"a negative count", [] {
       std::string bytes = Full(false).Bytes();
       // Byte 8 is the count of string offsets.
       SetShort(bytes, 8, -5);
       return bytes;
     },
     std::nullopt},
    {"another magic number", [] {
       std::string bytes = Full(false).Bytes();
       SetShort(bytes, 0, 0x1234);
       return bytes;
     },
     std::nullopt},
    {"only a header's first bytes", [] { return Full(false).Bytes().substr(0, 11); }, std::nullopt},
    {"nothing", [] { return std::string(); }, std::nullopt},
};
// clang-format on

TEST(Terminfo, ParsesCompiledEntries) {
  for (const auto& c : kParseCases) {
    const auto entry = ParseTerminfo(c.bytes());
    ASSERT_EQ(entry.has_value(), c.entry.has_value()) << c.name;
    // The assertion above has made sure both sides agree, so a case that expects a refusal is done
    // here, before anything is dereferenced.
    if (!entry) continue;
    EXPECT_EQ(entry->bce, c.entry->bce) << c.name;
    EXPECT_EQ(entry->acsc, c.entry->acsc) << c.name;
    EXPECT_EQ(entry->smacs, c.entry->smacs) << c.name;
    EXPECT_EQ(entry->rmacs, c.entry->rmacs) << c.name;
    EXPECT_EQ(entry->enacs, c.entry->enacs) << c.name;
  }
}

// The row editing strings, each from its own place, padding left out; missing
// where the entry has fewer strings.
TEST(Terminfo, ReadsRowEditing) {
  Crafted c = Full(false);
  // Each value is the capability's own name, so a string read from another's place shows in the
  // failure message.
  c.Set(kCsr, "csr").Set(kInd, "ind").Set(kRi, "ri$<5>").Set(kIl1, "il1").Set(kDl1, "dl1");
  c.Set(kIl, "il").Set(kDl, "dl").Set(kEl, "el$<3>");
  auto entry = ParseTerminfo(c.Bytes());
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->csr, "csr");
  EXPECT_EQ(entry->ind, "ind");
  EXPECT_EQ(entry->ri, "ri");
  EXPECT_EQ(entry->il1, "il1");
  EXPECT_EQ(entry->dl1, "dl1");
  EXPECT_EQ(entry->il, "il");
  EXPECT_EQ(entry->dl, "dl");
  EXPECT_EQ(entry->el, "el");
  // Cuts the offsets after dl, at 106; il at 110, ind at 129 and ri at 130 fall away and must read
  // as empty.
  c.strings.resize(kDl + 1);
  entry = ParseTerminfo(c.Bytes());
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->dl, "dl");
  EXPECT_EQ(entry->il, "");
  EXPECT_EQ(entry->ind, "");
  EXPECT_EQ(entry->ri, "");
}

// Cut anywhere before its end, an entry is refused, never read past.
TEST(Terminfo, TruncatedEntriesAreRefused) {
  for (const bool extended : {false, true}) {
    const std::string bytes = Full(extended).Bytes();
    // Tries each shorter length from 0 on, in both number widths. Even a cut of one byte leaves
    // the table shorter than the header says.
    for (std::size_t n = 0; n < bytes.size(); ++n)
      EXPECT_FALSE(ParseTerminfo(bytes.substr(0, n)).has_value()) << (extended ? "32-bit" : "legacy") << ", " << n;
  }
}

// Entries of ncurses-base on this machine, as infocmp shows them; xterm-256color and
// tmux-256color are stored with 32-bit numbers, the others with 16-bit ones.
TEST(Terminfo, ReadsTheSystemsEntries) {
  const std::string vt100_acsc = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  const std::string xterm_acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  const std::string screen_acsc = "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  struct Case {
    const char* term;
    TerminfoEntry entry;
  };
  // Their row editing: an ANSI terminal's, a VT100's (no IL and DL; its padding
  // left out), a dumb terminal's (a line feed).
  const auto ansi = [](TerminfoEntry entry) {
    // The parameters are left unexpanded: %i adds one to both, so rows 0 and 23 would give 1;24
    // when the string is used.
    entry.csr = "\x1b[%i%p1%d;%p2%dr";
    entry.ind = "\n";
    entry.ri = "\x1bM";
    entry.il1 = "\x1b[L";
    entry.dl1 = "\x1b[M";
    entry.il = "\x1b[%p1%dL";
    entry.dl = "\x1b[%p1%dM";
    entry.el = "\x1b[K";
    return entry;
  };
  TerminfoEntry vt100 = Entry(false, vt100_acsc, "\x0e", "\x0f", "\x1b(B\x1b)0");
  vt100.csr = "\x1b[%i%p1%d;%p2%dr";
  vt100.ind = "\n";
  vt100.ri = "\x1bM";
  vt100.el = "\x1b[K";
  TerminfoEntry dumb = Entry(false, "", "", "", "");
  dumb.ind = "\n";
  const Case cases[] = {
      {"xterm-256color", ansi(Entry(true, xterm_acsc, "\x1b(0", "\x1b(B", ""))},
      {"xterm", ansi(Entry(true, xterm_acsc, "\x1b(0", "\x1b(B", ""))},
      {"screen", ansi(Entry(false, screen_acsc, "\x0e", "\x0f", "\x1b(B\x1b)0"))},
      {"tmux-256color", ansi(Entry(false, screen_acsc, "\x0e", "\x0f", "\x1b(B\x1b)0"))},
      {"linux", ansi(Entry(true, screen_acsc, "\x0e", "\x0f", "\x1b)0"))},
      {"vt100", vt100},
      {"dumb", dumb},
  };
  // With no places given, only the system's directories are searched, so entries in the home
  // folder of whoever runs the test cannot change the result.
  const std::vector<std::string> system = TerminfoDirectories({});
  for (const auto& c : cases) {
    const auto entry = FindTerminfo(c.term, system);
    ASSERT_TRUE(entry.has_value()) << c.term << " not found (package ncurses-base)";
    EXPECT_EQ(*entry, c.entry) << c.term;
  }
}

TEST(Terminfo, SearchOrder) {
  TerminfoPlaces places;
  places.terminfo = "/t";
  places.home = "/home/u";
  // Splits into five parts, three of them empty. The empty ones add nothing to the list, and the
  // system's directories follow once, at the end.
  places.terminfo_dirs = ":/a::/b:";
  EXPECT_EQ(TerminfoDirectories(places),
            (std::vector<std::string>{"/t", "/home/u/.terminfo", "/a", "/b", "/etc/terminfo", "/lib/terminfo",
                                      "/usr/share/terminfo"}));
  EXPECT_EQ(TerminfoDirectories({}),
            (std::vector<std::string>{"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}));
}

class TerminfoFiles : public ::testing::Test {
 protected:
  std::string Dir(const std::string& name) { return scratch_.Folder(name).string(); }
  void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before a search reads it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
  }

  const testing::ScratchFolder scratch_{"pavok-terminfo"};
  // Declared after scratch_ because members are initialised in that order and this one is taken
  // from it.
  const fs::path root_ = scratch_.Path();
};

TEST_F(TerminfoFiles, FirstReadableEntryWins) {
  const std::string first = Dir("first");
  const std::string second = Dir("second");
  // The two directories' entries differ only in bce, which tells which one was found.
  Crafted no_bce = Full(false);
  no_bce.booleans[kBce] = 0;
  Write(second + "/p/pavok-test", Full(false).Bytes());
  // 70 is the hexadecimal code of the letter p, the name's first character.
  Write(first + "/70/pavok-test", no_bce.Bytes());  // the hexadecimal layout
  auto entry = FindTerminfo("pavok-test", {first, second});
  ASSERT_TRUE(entry);
  EXPECT_FALSE(entry->bce) << "the first directory's entry";

  // A broken, oversized or non-regular entry is passed over for the next one.
  fs::remove(first + "/70/pavok-test");
  // Twelve bytes, as long as a header, but the first two are not a magic number.
  Write(first + "/p/pavok-test", "not an entry");
  entry = FindTerminfo("pavok-test", {first, second});
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->bce) << "after a broken entry";
  // The file starts with a complete, valid entry, so its size alone is the reason to pass it over.
  Write(first + "/p/pavok-test", no_bce.Bytes() + std::string(40000, '\0'));
  entry = FindTerminfo("pavok-test", {first, second});
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->bce) << "after an oversized file";
  // mkfifo fails if the path exists, so the file has to go first.
  fs::remove(first + "/p/pavok-test");
  // Opening a FIFO for reading normally blocks until there is a writer, and here there is none: a
  // search that did so would hang the test.
  ASSERT_EQ(mkfifo((first + "/p/pavok-test").c_str(), 0600), 0);
  entry = FindTerminfo("pavok-test", {first, second});
  ASSERT_TRUE(entry) << "a FIFO in the way";
  EXPECT_TRUE(entry->bce);

  EXPECT_FALSE(FindTerminfo("pavok-none", {first, second}).has_value());
}

// TERM is one name in the directories, never a path to elsewhere.
TEST_F(TerminfoFiles, TermCannotNameAPath) {
  const std::string dir = Dir("db");
  // Planted where a path in TERM would lead. With the first character as the folder, "../evil"
  // would become db/./../evil, outside db, and "/evil" would become db///evil, the file written
  // next.
  Write(root_.string() + "/evil", Full(false).Bytes());
  Write(dir + "/./evil", Full(false).Bytes());
  for (const char* term : {"../evil", "/evil", "..", ".", "", "a b", "x\n"})
    EXPECT_FALSE(FindTerminfo(term, {dir}).has_value()) << "'" << term << "'";
}

}  // namespace
}  // namespace pavok
