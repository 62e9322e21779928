// SPDX-License-Identifier: MIT
// Square-wave synthesis.
#include "real/square_wave.h"

namespace clv::real {

// Turns notes into 16-bit samples of a square wave. Each append adds one note or rest to the
// stream's running time and sample count and carries the phase on, until restart zeroes all three.
SquareWave::SquareWave(int rate_hz, std::int16_t amplitude)
    : m_rate_hz(rate_hz), m_amplitude(amplitude) {}

void SquareWave::restart() {
    m_phase = 0;
    m_time_us = 0;
    m_samples = 0;
}

void SquareWave::append(std::vector<std::int16_t>& out, double freq_hz, std::int64_t duration_us) {
    if (duration_us <= 0) return;
    m_time_us += duration_us;
    // Samples up to the end of this note, rounded, less those already made.
    std::int64_t end_sample = (m_time_us * m_rate_hz + 500000) / 1000000;
    // At 44100 Hz a 1000 us note ends at 44.1, so it gets 44 samples; the fifth ends at 220.5,
    // rounded to 221, and gets 45.
    std::int64_t count = end_sample - m_samples;
    m_samples = end_sample;
    if (freq_hz <= 0) {
        out.insert(out.end(), static_cast<std::size_t>(count), 0);
        m_phase = 0;
        return;
    }
    const double step = freq_hz / m_rate_hz;
    const auto low = static_cast<std::int16_t>(-m_amplitude);
    out.reserve(out.size() + static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        out.push_back(m_phase < 0.5 ? m_amplitude : low);
        m_phase += step;
        // A step above 1 can pass several periods, so the whole part goes.
        if (m_phase >= 1) m_phase -= static_cast<int>(m_phase);
    }
}

}  // namespace clv::real
