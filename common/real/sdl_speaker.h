// The speaker: a square wave queued on an SDL2 audio device. Without a device
// (none found, or sound switched off) it is silent but keeps the same timing,
// so a foreground tune still holds its caller for as long as it would sound.
#pragma once

#include <cstdint>
#include <vector>

#include "machine.h"
#include "real_clock.h"
#include "square_wave.h"

namespace clv::real {

enum class SoundOutput { Device, Silent };

struct Sdl;

class SdlSpeaker final : public Speaker {
public:
    // SoundOutput::Device opens the default audio device if there is one.
    SdlSpeaker(RealClock& clock, SoundOutput output);
    ~SdlSpeaker() override;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    void beep() override;
    void tone(double freq_hz, double ticks) override;
    void play(const Tune& tune, std::string_view text) override;

    bool has_device() const { return m_device != 0; }
    // Let what is queued finish, for at most `limit_ms`.
    void drain(std::int64_t limit_ms);

private:
    void queue(const std::vector<Note>& notes);

    RealClock& m_clock;
    const Sdl* m_sdl = nullptr;
    std::uint32_t m_device = 0;
    SquareWave m_wave;
    std::int64_t m_end_us = 0;  // when the last queued note ends
    std::vector<std::int16_t> m_samples;
};

}  // namespace clv::real
