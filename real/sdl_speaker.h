// SPDX-License-Identifier: MIT
// The speaker: a square wave queued on an SDL2 audio device. Without a device
// (none found, or sound switched off) it is silent but keeps the same timing,
// so a foreground tune still holds its caller for as long as it would sound.
// The device is opened on a thread of its own while the program starts; what
// is played before it is open waits and sounds as soon as it is.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "machine/machine.h"
#include "real/real_clock.h"
#include "real/square_wave.h"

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
    std::int64_t tone(double freq_hz, double ticks) override;
    std::int64_t tone_now(double freq_hz, double ticks) override;
    void play(const Tune& tune, std::string_view text) override;

    // Samples waiting in the device's queue (SDL has not taken them yet).
    std::size_t queued_samples();
    // Let what is queued finish, for at most `limit_ms` or until `stop` says so.
    void drain(std::int64_t limit_ms, const std::function<bool()>& stop);

  private:
    // What the opening thread hands over. Shared with it, so a thread that is
    // let go never writes into a speaker that is gone.
    struct Device {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        const Sdl* sdl = nullptr;
        std::uint32_t id = 0;
        std::vector<std::int16_t> early;  // played before the device was open
    };
    static void open_device(Device& device);
    // Wait for the opening thread; false when it is stuck (it is then let go).
    bool finish_opening();
    void queue(std::span<const Note> notes);

    RealClock& m_clock;
    SquareWave m_wave;
    std::int64_t m_end_us = 0;  // when the last queued note ends
    // No device will ever sound (sound off, or none could be opened): notes
    // are timed, never queued, and no lock is taken.
    bool m_mute = false;
    std::vector<std::int16_t> m_samples;
    std::shared_ptr<Device> m_device = std::make_shared<Device>();
    std::thread m_opening;
};

}  // namespace clv::real
