// SPDX-License-Identifier: MIT
// The host of a scripted run: each poll point or wait with nothing pending takes the
// script's next step; once the script is used up it gives the end input, and stops
// a program that does not end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/runtime/host.h"
#include "testkit/session.h"

namespace pavok::kit {

class ScriptHost final : public Host {
 public:
  explicit ScriptHost(Session& session) : session_(session) {}

  HostNews Poll(bool may_wait) override;
  // Takes steps until input can be taken, or a clock step reaches the timeout.
  HostNews WaitForInput(std::int64_t timeout_ns) override;
  bool Interactive() const override { return session_.interactive; }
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
  HostNews TakeNews();
  bool InputPending();
  void Advance();
  void GiveEnd();
  void Take(const Step& step);
  void ReportSize(int rows, int cols);
  [[noreturn]] void Stop(const char* why);

  Session& session_;
  bool started_ = false;
  Pending last_;
  int unread_polls_ = 0;
  HostNews news_ = HostNews::kNone;
};

}  // namespace pavok::kit
