// SPDX-License-Identifier: MIT
// The host of a scripted run: each poll point or wait with nothing pending takes the
// script's next step; once the script is used up it gives the end input, and stops
// a program that does not end. A step's bytes reach the decoder as the queues have
// room; while the scripted terminal is smaller than 80x25 they are held, as at the
// size notice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/runtime/host.h"
#include "testkit/held_input.h"
#include "testkit/paced_feed.h"
#include "testkit/ready_descriptor.h"
#include "testkit/session.h"

namespace pavok::kit {

class ScriptHost final : public Host {
 public:
  explicit ScriptHost(Session& session) : session_(session) {}

  HostNews Poll(bool may_wait) override;
  // Takes steps until input can be taken, or a clock step reaches the timeout.
  HostNews WaitForInput(std::int64_t timeout_ns) override;
  int InputFd() override { return ready_.Fd(); }
  bool Interactive() const override { return session_.interactive; }
  // What the scripted terminal still holds is gone too.
  void DiscardInput() override;
  void Pause(int) override {}
  bool End() override;

 private:
  // What waits for the program; equal while it takes nothing.
  struct Pending {
    std::size_t keys = 0, events = 0, reports = 0;
    bool notices = false;  // a hang-up or a size change to report
    bool Any() const { return keys || events || reports || notices; }
    friend bool operator==(const Pending&, const Pending&) = default;
  };

  void ThrowIfOver() const;
  void TakeStep();
  // Once the script is used up: counts toward the stop of a program that does not end.
  void CountPollAfterScript();
  HostNews TakeNews();
  bool InputPending();
  void Advance();
  void GiveEnd();
  void Take(const Step& step);
  // One read of the terminal: on its way to the decoder, or held at the notice.
  void Input(std::string_view bytes);
  void ReportSize(int rows, int cols);
  // Ends a run that would go on for ever, with the screen it had.
  [[noreturn]] void StopRun(const char* why);

  Session& session_;
  bool started_ = false;
  Pending last_;
  int unread_polls_ = 0;
  HostNews news_ = HostNews::kNone;
  PacedFeed feed_;
  HeldInput held_;
  ReadyDescriptor ready_;
};

}  // namespace pavok::kit
