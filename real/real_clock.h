// SPDX-License-Identifier: MIT
// The system clock: monotonic milliseconds, pauses that block in ppoll() (woken
// early only by an ending signal) and the local date and time of day.
#pragma once

#include <chrono>

#include "machine/machine.h"
#include "real/signals.h"

namespace clv::real {

class RealClock final : public Clock {
  public:
    explicit RealClock(SignalWatch& signals);
    std::int64_t now_ms() override;
    // Microseconds on the same clock, for the speaker's schedule.
    std::int64_t now_us();
    void sleep_until(std::int64_t ms) override;
    void sleep_until_us(std::int64_t us);
    TimeOfDay time_of_day() override;
    LocalTime local_time() override;

  private:
    SignalWatch& m_signals;
    std::chrono::steady_clock::time_point m_start;
};

// Throws ProgramEnd once an ending signal has arrived.
void end_if_signalled(const SignalWatch& signals);

}  // namespace clv::real
