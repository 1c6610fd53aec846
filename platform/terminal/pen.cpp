// SPDX-License-Identifier: MIT
#include "platform/terminal/pen.h"

#include "platform/console/video_memory.h"
#include "platform/terminal/sequences.h"

namespace pavok {
namespace {

// PC colour n is ANSI colour kAnsiColour[n].
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t kReverseAttribute = Attribute(0, 7);

Pen PenFor(std::uint8_t attr, ColourMode mode) {
  Pen pen;
  pen.blink = (attr & 0x80) != 0;
  const auto pair = static_cast<std::uint8_t>(attr & 0x7F);
  if (mode == ColourMode::kTerminal && pair == kNormalAttribute) return pen;
  if (mode == ColourMode::kTerminal && pair == kReverseAttribute) {
    pen.reverse = true;
    return pen;
  }
  pen.fg = static_cast<std::uint8_t>(((attr & 0x08) != 0 ? seq::kSgrBrightForeground : seq::kSgrForeground) +
                                     kAnsiColour[attr & 0x07]);
  pen.bg = static_cast<std::uint8_t>(seq::kSgrBackground + kAnsiColour[(attr >> 4) & 0x07]);
  return pen;
}

// Every SGR parameter the renderer sends is below 100: one or two digits.
class Codes {
 public:
  void Add(int code) { codes_[size_++] = static_cast<std::uint8_t>(code); }
  // CSI, the parameters with their separators, m.
  int Cost() const {
    int cost = 3 + (size_ > 0 ? size_ - 1 : 0);
    for (int i = 0; i < size_; ++i) cost += codes_[i] < 10 ? 1 : 2;
    return cost;
  }
  void Append(std::string& out) const {
    std::array<char, 3 + 5 * 3> bytes{};
    std::size_t n = 0;
    bytes[n++] = seq::kEsc;
    bytes[n++] = '[';
    for (int i = 0; i < size_; ++i) {
      if (i > 0) bytes[n++] = ';';
      const int code = codes_[i];
      if (code >= 10) bytes[n++] = static_cast<char>('0' + code / 10);
      bytes[n++] = static_cast<char>('0' + code % 10);
    }
    bytes[n++] = 'm';
    out.append(bytes.data(), n);
  }
  int size() const { return size_; }

 private:
  std::array<std::uint8_t, 5> codes_{};
  int size_ = 0;
};

}  // namespace

PenTable::PenTable(ColourMode mode) {
  for (std::size_t attr = 0; attr < pens_.size(); ++attr) pens_[attr] = PenFor(static_cast<std::uint8_t>(attr), mode);
}

bool AppendPenChange(std::string& out, const Pen& from, const Pen& to) {
  if (from == to) return false;
  Codes change;
  if (to.fg != from.fg) change.Add(to.fg);
  if (to.bg != from.bg) change.Add(to.bg);
  if (to.reverse != from.reverse) change.Add(to.reverse ? seq::kSgrReverse : seq::kSgrNoReverse);
  if (to.blink != from.blink) change.Add(to.blink ? seq::kSgrBlink : seq::kSgrNoBlink);
  Codes reset;
  reset.Add(seq::kSgrReset);
  if (to.fg != seq::kSgrDefaultForeground) reset.Add(to.fg);
  if (to.bg != seq::kSgrDefaultBackground) reset.Add(to.bg);
  if (to.reverse) reset.Add(seq::kSgrReverse);
  if (to.blink) reset.Add(seq::kSgrBlink);
  if (reset.size() == 1) reset = Codes{};  // CSI m alone resets
  const bool use_reset = reset.Cost() < change.Cost();
  (use_reset ? reset : change).Append(out);
  return use_reset;
}

}  // namespace pavok
