// SPDX-License-Identifier: MIT
// A square wave like the PC speaker's, as 16-bit samples. Note lengths are kept
// exact over a whole stream (no rounding drift), and the wave's phase runs on
// from one note into the next so legato notes join without a click.
#pragma once

#include <cstdint>
#include <vector>

namespace clv::real {

class SquareWave {
  public:
    SquareWave(int rate_hz, std::int16_t amplitude);
    // `freq_hz` (0 is silence) for `duration_us`, appended to `out`.
    void append(std::vector<std::int16_t>& out, double freq_hz, std::int64_t duration_us);
    // A new stream starts (the last one has finished sounding).
    void restart();
    int rate_hz() const { return m_rate_hz; }

  private:
    int m_rate_hz;
    std::int16_t m_amplitude;
    double m_phase = 0;  // 0 <= phase < 1; high in the first half
    std::int64_t m_time_us = 0;
    std::int64_t m_samples = 0;
};

}  // namespace clv::real
