// The SDL2 audio device: 48 kHz mono 16-bit with a small device buffer, so a
// tone starts within a few milliseconds of the call. SDL's own messages are
// dropped; it installs no signal handlers of its own.
#include "sdl_speaker.h"

#include <SDL.h>

#include <algorithm>

namespace clv::real {

namespace {

// Turns notes into square wave samples and queues them on the audio device, while m_end_us tracks
// on the clock when the last note ends. beep(), tone() and play() all go through queue(), which
// moves that time on even without a device. A foreground tune and drain() take their waiting time
// from it.
constexpr int rate_hz = 48000;
constexpr Uint16 buffer_samples = 256;
// About -20 dB: clearly heard, never harsh.
constexpr std::int16_t amplitude = 3000;
constexpr double ticks_per_second = 18.2;

void quiet_log(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

SdlSpeaker::SdlSpeaker(RealClock& clock, SoundOutput output)
    : m_clock(clock), m_wave(rate_hz, amplitude) {
    // m_device stays 0 here and on each failure below, which the other methods read as no device.
    if (output == SoundOutput::Silent) return;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Clavitor");
    SDL_LogSetOutputFunction(quiet_log, nullptr);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = rate_hz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = buffer_samples;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to the requested format itself, so have needs no
    // check.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; nothing would sound without this.
    SDL_PauseAudioDevice(m_device, 0);
}

SdlSpeaker::~SdlSpeaker() {
    if (m_device == 0) return;
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
}

void SdlSpeaker::queue(const std::vector<Note>& notes) {
    std::int64_t now = m_clock.now_us();
    // Notes that come while others still play follow on after them; once all have ended, timing
    // starts again from now.
    if (m_end_us <= now) {
        m_end_us = now;
        m_wave.restart();
    }
    m_samples.clear();
    for (const Note& n : notes) {
        m_wave.append(m_samples, n.freq_hz, n.sound_us);
        m_wave.append(m_samples, 0, n.silent_us);
        m_end_us += n.sound_us + n.silent_us;
    }
    if (m_device != 0 && !m_samples.empty()) {
        SDL_QueueAudio(m_device, m_samples.data(),
                       static_cast<Uint32>(m_samples.size() * sizeof(std::int16_t)));
    }
}

void SdlSpeaker::beep() { queue({Note{800, 250000, 0}}); }

void SdlSpeaker::tone(double freq_hz, double ticks) {
    // 2 ticks give 2 * 1000000 / 18.2, rounded to 109890 microseconds.
    queue({Note{freq_hz, static_cast<std::int64_t>(ticks * 1e6 / ticks_per_second + 0.5), 0}});
}

void SdlSpeaker::play(const Tune& tune, std::string_view) {
    queue(tune.notes);
    // The wait also covers notes queued before this tune.
    if (tune.mode == PlayMode::Foreground) m_clock.sleep_until_us(m_end_us);
}

void SdlSpeaker::drain(std::int64_t limit_ms) {
    if (m_device == 0) return;
    // Whichever comes first ends the wait: the end of the notes or the limit.
    std::int64_t until = std::min(m_end_us, m_clock.now_us() + limit_ms * 1000);
    while (m_clock.now_us() < until && SDL_GetQueuedAudioSize(m_device) > 0) SDL_Delay(10);
}

}  // namespace clv::real
