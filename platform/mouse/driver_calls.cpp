// SPDX-License-Identifier: MIT
// The driver's functions: the register record in, the answer out.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/mouse/saved_state.h"
#include "platform/mouse/terminal_mouse.h"

namespace pavok {
namespace {

constexpr int kHideFloor = INT16_MIN;
// The hardware cursor's shape is given in scan lines of an 8-line character cell.
constexpr int kScanLinesPerCell = 8;
constexpr int kSensitivityMax = 100;

// Hardware cursor: scan lines of an 8-line cell; reversed lines are taken the other
// way round, lines beyond the cell are clamped into it.
bool IsBlock(std::int16_t first, std::int16_t last) {
  int top = std::clamp<int>(first, 0, kScanLinesPerCell - 1);
  int bottom = std::clamp<int>(last, 0, kScanLinesPerCell - 1);
  if (top > bottom) std::swap(top, bottom);
  return bottom - top + 1 >= 5;
}

// Function 50's answer: a bit for each function from 37 to 52 this driver answers,
// bit 15 for 37.
constexpr std::int16_t ActiveFunctionBits(std::initializer_list<int> functions) {
  int bits = 0;
  for (int function : functions) bits |= 1 << (15 - (function - 0x25));
  return static_cast<std::int16_t>(bits);
}
constexpr std::int16_t kActiveFunctionBits =
    ActiveFunctionBits({kMaximumCoordinates, kMasksAndMickeys, kHotSpot, kVirtualLimits, kActiveFunctions});

std::int16_t Word(int value) { return static_cast<std::int16_t>(value); }

// The wheel's steps as the high byte of a word, the low byte `low`.
std::int16_t WithWheel(int low, int steps) { return Word((low & 0xFF) | ((steps & 0xFF) << 8)); }

}  // namespace

void TerminalMouseDriver::Reset() {
  // The buttons and queued reports are the real mouse's; a reset does not undo them.
  settings_ = DefaultSettings(screen_);
  presses_ = {};
  releases_ = {};
  wheel_ = {};
  mickeys_x_ = 0;
  mickeys_y_ = 0;
  has_base_ = false;
  disabled_ = false;
  handler_calls_.Clear();
}

void TerminalMouseDriver::SetScreen(const VirtualScreen& screen) {
  screen_ = screen;
  Reset();
}

void TerminalMouseDriver::Interrupt(Registers& regs) {
  switch (regs.AX) {
    case kResetAndStatus:
    case kSoftwareReset: ResetAndStatus(regs); break;
    case kShowCursor: Show(); break;
    case kHideCursor: settings_.hide_counter = std::max(settings_.hide_counter - 1, kHideFloor); break;
    case kPositionAndButtons: PositionAndButtons(regs); break;
    case kSetPosition:
      settings_.x = regs.CX;
      settings_.y = regs.DX;
      ClampPosition();
      break;
    case kPressData: PressData(regs); break;
    case kReleaseData:
      Watch();
      ApplyForRelease();
      ReleaseData(regs);
      break;
    case kHorizontalLimits: SetLimits(settings_.horizontal, screen_.max_x, regs.CX, regs.DX); break;
    case kVerticalLimits: SetLimits(settings_.vertical, screen_.max_y, regs.CX, regs.DX); break;
    case kTextCursorShape: SetCursorShape(regs); break;
    case kMotionCounters: MotionCounters(regs, true); break;
    case kMasksAndMickeys: Masks(regs); break;
    case kSetHandler: SetHandler(regs, false); break;
    case kExchangeHandler: SetHandler(regs, true); break;
    case kSetAlternateHandler: SetAlternateHandler(regs); break;
    case kGetAlternateHandler: GetAlternateHandler(regs); break;
    case kLightPenOn: settings_.light_pen = true; break;
    case kLightPenOff: settings_.light_pen = false; break;
    case kMickeyRatio: SetRatio(regs); break;
    case kHideArea: SetHideArea(regs); break;
    case kSaveState: SaveOrRestore(regs, true); break;
    case kRestoreState: SaveOrRestore(regs, false); break;
    case kDisableDriver: Disable(regs); break;
    case kEnableDriver:
      // The first report after it counts its mickeys from itself.
      disabled_ = false;
      has_base_ = false;
      break;
    default: Extended(regs); break;
  }
}

// The functions that only answer, or keep a value a terminal has no use for.
void TerminalMouseDriver::Extended(Registers& regs) {
  DriverSettings& s = settings_;
  switch (regs.AX) {
    case kGraphicsCursor:
      s.hot_x = regs.BX;
      s.hot_y = regs.CX;
      break;
    case kWheelCheck:
      s.wheel = true;
      regs.AX = kWheelPresent;
      regs.CX = kOneWheel;
      break;
    case kSpeedThreshold: s.threshold = regs.DX; break;
    case kStateSize: regs.BX = SavedStateSize(); break;
    case kSetSensitivity:
      s.sensitivity_x = std::clamp<std::int16_t>(regs.BX, 0, kSensitivityMax);
      s.sensitivity_y = std::clamp<std::int16_t>(regs.CX, 0, kSensitivityMax);
      s.sensitivity_threshold = std::clamp<std::int16_t>(regs.DX, 0, kSensitivityMax);
      break;
    case kGetSensitivity:
      regs.BX = s.sensitivity_x;
      regs.CX = s.sensitivity_y;
      regs.DX = s.sensitivity_threshold;
      break;
    case kInterruptRate: s.rate = regs.BX; break;
    case kSetPage: s.page = regs.BX; break;
    case kGetPage: regs.BX = s.page; break;
    case kSetLanguage: s.language = regs.BX; break;
    case kGetLanguage: regs.BX = s.language; break;
    case kVersion:
      regs.BX = kDriverVersion;
      regs.CX = kTypeAndIrq;
      break;
    case kMaximumCoordinates:
      regs.BX = disabled_ ? kRefused : 0;
      regs.CX = Word(screen_.max_x);
      regs.DX = Word(screen_.max_y);
      break;
    case kHotSpot:
      regs.AX = Word(s.hide_counter);
      regs.BX = s.hot_x;
      regs.CX = s.hot_y;
      regs.DX = kMouseTypePs2;
      break;
    case kVirtualLimits:
      regs.AX = Word(s.horizontal.min);
      regs.BX = Word(s.vertical.min);
      regs.CX = Word(s.horizontal.max);
      regs.DX = Word(s.vertical.max);
      break;
    case kActiveFunctions: regs.AX = kActiveFunctionBits; break;
    default: break;  // not a function of this driver: registers unchanged
  }
}

void TerminalMouseDriver::ResetAndStatus(Registers& regs) {
  Reset();
  regs.AX = kMousePresent;
  regs.BX = kTwoButtons;
}

// Showing ends the conditional hide area too.
void TerminalMouseDriver::Show() {
  settings_.hide_counter = std::min(settings_.hide_counter + 1, 0);
  settings_.hide_area_on = false;
}

void TerminalMouseDriver::PositionAndButtons(Registers& regs) {
  Watch();
  ApplyForStatus();
  regs.BX = Word(buttons_);
  if (settings_.wheel) {
    regs.BX = WithWheel(buttons_, wheel_.count);
    wheel_.count = 0;
  }
  regs.CX = Word(settings_.x);
  regs.DX = Word(settings_.y);
}

// As release data (function 6) for presses; BX -1 asks for the wheel once it is on.
void TerminalMouseDriver::PressData(Registers& regs) {
  ApplyQueue();
  regs.AX = settings_.wheel ? WithWheel(buttons_, wheel_.count) : Word(buttons_);
  ButtonRecord* record = nullptr;
  if (regs.BX >= kLeftButton && regs.BX < kButtonCount) record = &presses_[regs.BX];
  if (regs.BX == -1 && settings_.wheel) record = &wheel_;
  if (record == nullptr) {
    regs.BX = 0;
    regs.CX = 0;
    regs.DX = 0;
    return;
  }
  regs.BX = Word(record->count);
  regs.CX = Word(record->x);
  regs.DX = Word(record->y);
  record->count = 0;
}

// AX is the button state after the call, as the PC's driver answers it: a count
// while the button is still down is of releases from before its press.
void TerminalMouseDriver::ReleaseData(Registers& regs) {
  regs.AX = Word(buttons_);
  if (regs.BX < kLeftButton || regs.BX >= kButtonCount) {
    regs.BX = 0;
    regs.CX = 0;
    regs.DX = 0;
    return;
  }
  ButtonRecord& record = releases_[regs.BX];
  regs.BX = Word(record.count);
  regs.CX = Word(record.x);
  regs.DX = Word(record.y);
  record.count = 0;
}

void TerminalMouseDriver::MotionCounters(Registers& regs, bool clear) {
  ApplyQueue();
  regs.CX = Word(mickeys_x_);
  regs.DX = Word(mickeys_y_);
  if (!clear) return;
  mickeys_x_ = 0;
  mickeys_y_ = 0;
}

// Function 39: the cursor's masks (or scan lines), and the mickeys left uncleared.
void TerminalMouseDriver::Masks(Registers& regs) {
  MotionCounters(regs, false);
  const DriverSettings& s = settings_;
  regs.AX = s.hardware ? s.first_line : Word(s.screen_mask);
  regs.BX = s.hardware ? s.last_line : Word(s.cursor_mask);
}

// CX 0 or no routine turns the handler off; function 20 answers the previous one.
void TerminalMouseDriver::SetHandler(Registers& regs, bool exchange) {
  const Handler previous = settings_.handlers.main;
  const Handler next{regs.CX, regs.handler};
  settings_.handlers.main = next.Active() ? next : Handler{};
  if (!exchange) return;
  regs.CX = previous.mask;
  regs.handler = previous.routine;
}

void TerminalMouseDriver::SetAlternateHandler(Registers& regs) {
  if (!settings_.handlers.SetAlternate(regs.CX, regs.handler)) regs.AX = kRefused;
}

void TerminalMouseDriver::GetAlternateHandler(Registers& regs) {
  const Handler handler = settings_.handlers.Alternate(regs.CX);
  regs.CX = handler.mask;
  regs.handler = handler.routine;
}

// A ratio below 1 mickey per 8 pixels is no ratio: that one stays as it was.
void TerminalMouseDriver::SetRatio(const Registers& regs) {
  if (regs.CX > 0) settings_.ratio_x = regs.CX;
  if (regs.DX > 0) settings_.ratio_y = regs.DX;
}

void TerminalMouseDriver::SetHideArea(const Registers& regs) {
  settings_.hide_area = {std::min(regs.CX, regs.SI), std::min(regs.DX, regs.DI), std::max(regs.CX, regs.SI),
                         std::max(regs.DX, regs.DI)};
  settings_.hide_area_on = true;
}

// BX is the buffer's size; a buffer too small is refused (AX -1) and left alone.
void TerminalMouseDriver::SaveOrRestore(Registers& regs, bool save) {
  const auto size = static_cast<std::uint16_t>(regs.BX);
  const bool done = save ? SaveState(settings_, regs.buffer, size) : RestoreState(settings_, regs.buffer, size);
  if (!done) {
    regs.AX = kRefused;
    return;
  }
  if (!save) ClampPosition();
}

// Disabled, the driver takes no reports until function 32. The buttons held come up
// first, counted as releases where the pointer is, so that no wait for a release
// (PavokKey's) hangs; the state then stays as it is.
void TerminalMouseDriver::Disable(Registers& regs) {
  ReleaseHeld();
  ApplyQueue();
  for (int number = 0; number < kButtonCount; ++number) ReleaseButton(number);
  reported_buttons_ = 0;
  disabled_ = true;
  regs.BX = 0;  // ES:BX, the vector it had: none a program could call
  regs.ES = 0;
}

// Limits lie on the screen: one beyond it is clamped into it, so the pointer (and
// the cell it names) never leaves the screen.
void TerminalMouseDriver::SetLimits(Range& range, int screen_max, std::int16_t lo, std::int16_t hi) {
  int a = std::clamp<int>(lo, 0, screen_max);
  int b = std::clamp<int>(hi, 0, screen_max);
  range = {std::min(a, b), std::max(a, b)};
  ClampPosition();
}

void TerminalMouseDriver::SetCursorShape(const Registers& regs) {
  DriverSettings& s = settings_;
  switch (regs.BX) {
    case kSoftwareCursor:
      s.hardware = false;
      s.block = false;
      s.screen_mask = static_cast<std::uint16_t>(regs.CX);
      s.cursor_mask = static_cast<std::uint16_t>(regs.DX);
      break;
    case kHardwareCursor:
      s.hardware = true;
      s.block = IsBlock(regs.CX, regs.DX);
      s.first_line = regs.CX;
      s.last_line = regs.DX;
      break;
    default: break;  // no such cursor type: the shape stays as it was
  }
}

}  // namespace pavok
