// SPDX-License-Identifier: MIT
// The system clock.
#include "real/real_clock.h"

#include <poll.h>

#include <algorithm>
#include <ctime>

#include "machine/failure.h"

namespace clv::real {

void end_if_signalled(const SignalWatch& signals) {
    if (signals.ending_signal() != 0) throw ProgramEnd{};
}

RealClock::RealClock(SignalWatch& signals)
    : m_signals(signals), m_start(std::chrono::steady_clock::now()) {
    // The time zone is read now, not by the first look at the time of day:
    // that look is the first key of a timed line, which should cost the key
    // and no file read.
    tzset();
}

std::int64_t RealClock::now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 m_start)
        .count();
}

std::int64_t RealClock::now_ms() { return now_us() / 1000; }

void RealClock::sleep_until(std::int64_t ms) { sleep_until_us(ms * 1000); }

void RealClock::sleep_until_us(std::int64_t us) {
    for (;;) {
        end_if_signalled(m_signals);
        std::int64_t left_us = us - now_us();
        if (left_us <= 0) return;
        // Long timeouts can overshoot by about a millisecond a second: sleep in
        // steps of at most a quarter second and aim the last one exactly.
        std::int64_t step_us = std::min<std::int64_t>(left_us, 250000);
        timespec timeout{static_cast<time_t>(step_us / 1000000),
                         static_cast<long>(step_us % 1000000) * 1000};
        pollfd pfd{m_signals.fd(), POLLIN, 0};
        if (ppoll(&pfd, pfd.fd >= 0 ? 1 : 0, &timeout, nullptr) > 0) {
            // A resize only: the terminal redraws at its next present; keep sleeping
            // without spinning on the pipe.
            m_signals.drain();
        }
    }
}

TimeOfDay RealClock::time_of_day() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec,
                     static_cast<int>(now.tv_nsec / 1000000)};
}

LocalTime RealClock::local_time() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec,
                               static_cast<int>(now.tv_nsec / 1000000)},
                     static_cast<int>(local.tm_gmtoff / 60)};
}

}  // namespace clv::real
