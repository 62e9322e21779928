// SPDX-License-Identifier: MIT
// The SDL2 audio device: 48 kHz mono 16-bit with a small device buffer, so a
// tone starts within a few milliseconds of the call. SDL's own messages are
// dropped; it installs no signal handlers of its own. The library is loaded
// only when sound is wanted, so a silent run does not carry SDL and the sound
// servers' libraries it brings along.
#include "real/sdl_speaker.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>

#include "real/lazy_library.h"

namespace clv::real {

// The SDL functions the speaker uses, from the library loaded at run time.
struct Sdl {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_LogSetOutputFunction) LogSetOutputFunction = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_QueueAudio) QueueAudio = nullptr;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
};

namespace {

constexpr int rate_hz = 48000;
constexpr Uint16 buffer_samples = 256;
// About -20 dB: clearly heard, never harsh.
constexpr std::int16_t amplitude = 3000;
constexpr double ticks_per_second = 18.2;

void quiet_log(void*, int, SDL_LogPriority, const char*) {}

// Null when SDL2 is not installed.
const Sdl* load_sdl() {
    return lazy_library<Sdl>("libSDL2-2.0.so.0", [](const Symbols& lib, Sdl& sdl) {
        return lib.find("SDL_SetHint", sdl.SetHint) &&
               lib.find("SDL_LogSetOutputFunction", sdl.LogSetOutputFunction) &&
               lib.find("SDL_InitSubSystem", sdl.InitSubSystem) &&
               lib.find("SDL_QuitSubSystem", sdl.QuitSubSystem) &&
               lib.find("SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
               lib.find("SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
               lib.find("SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
               lib.find("SDL_QueueAudio", sdl.QueueAudio) &&
               lib.find("SDL_GetQueuedAudioSize", sdl.GetQueuedAudioSize) &&
               lib.find("SDL_ClearQueuedAudio", sdl.ClearQueuedAudio) &&
               lib.find("SDL_Quit", sdl.Quit);
    });
}

}  // namespace

SdlSpeaker::SdlSpeaker(RealClock& clock, SoundOutput output)
    : m_clock(clock), m_wave(rate_hz, amplitude) {
    if (output == SoundOutput::Silent) {
        m_device->open = true;
        m_mute = true;
        return;
    }
    // SDL tries its audio back-ends one by one, which takes a while without a
    // sound card: open the device while the program draws its first screen.
    m_opening = std::thread([device = m_device] { open_device(*device); });
}

void SdlSpeaker::open_device(Device& device) {
    const Sdl* sdl = load_sdl();
    std::uint32_t id = 0;
    if (sdl) {
        sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Clavitor");
        sdl->LogSetOutputFunction(quiet_log, nullptr);
        if (sdl->InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{};
            want.freq = rate_hz;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = buffer_samples;
            SDL_AudioSpec have{};
            id = sdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (id != 0) sdl->PauseAudioDevice(id, 0);
        }
        // No device: give back all SDL took, its hints too.
        if (id == 0) sdl->Quit();
    }
    std::lock_guard<std::mutex> lock(device.mutex);
    device.sdl = sdl;
    device.id = id;
    device.open = true;
    device.opened.notify_all();
    // What the program played meanwhile sounds now.
    if (id != 0 && !device.early.empty()) {
        sdl->QueueAudio(id, device.early.data(),
                        static_cast<Uint32>(device.early.size() * sizeof(std::int16_t)));
    }
    device.early.clear();
    device.early.shrink_to_fit();
}

bool SdlSpeaker::finish_opening() {
    if (!m_opening.joinable()) return true;
    {
        std::unique_lock<std::mutex> lock(m_device->mutex);
        // A sound server that never answers must not keep the program from ending.
        if (!m_device->opened.wait_for(lock, std::chrono::seconds(2),
                                       [this] { return m_device->open; })) {
            m_opening.detach();
            return false;
        }
    }
    m_opening.join();
    return true;
}

SdlSpeaker::~SdlSpeaker() {
    if (!finish_opening() || m_device->id == 0) return;
    m_device->sdl->CloseAudioDevice(m_device->id);
    m_device->sdl->QuitSubSystem(SDL_INIT_AUDIO);
    m_device->sdl->Quit();
}

void SdlSpeaker::queue(std::span<const Note> notes) {
    std::int64_t now = m_clock.now_us();
    if (m_end_us <= now) {
        m_end_us = now;
        m_wave.restart();
    }
    for (const Note& n : notes) m_end_us += n.sound_us + n.silent_us;
    if (m_mute) return;
    Device& device = *m_device;
    std::lock_guard<std::mutex> lock(device.mutex);
    if (device.open && device.id == 0) {
        m_mute = true;  // an open that failed stays failed
        return;
    }
    std::vector<std::int16_t>& samples = device.open ? m_samples : device.early;
    if (device.open) samples.clear();
    for (const Note& n : notes) {
        m_wave.append(samples, n.freq_hz, n.sound_us);
        m_wave.append(samples, 0, n.silent_us);
    }
    if (device.open && !samples.empty()) {
        device.sdl->QueueAudio(device.id, samples.data(),
                               static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    }
}

void SdlSpeaker::beep() {
    const Note note{800, 250000, 0};
    queue({&note, 1});
}

std::int64_t SdlSpeaker::tone(double freq_hz, double ticks) {
    // One note, queued without building a list: a typed key's tone costs no
    // allocation. Rounded by hand, the sounding time being positive: the
    // binary carries no maths library.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    const Note note{freq_hz, static_cast<std::int64_t>(ticks * 1e6 / ticks_per_second + 0.5), 0};
    queue({&note, 1});
    return (m_end_us + 999) / 1000;
}

std::int64_t SdlSpeaker::tone_now(double freq_hz, double ticks) {
    if (!m_mute) {
        Device& device = *m_device;
        std::lock_guard<std::mutex> lock(device.mutex);
        if (device.open && device.id != 0) {
            device.sdl->ClearQueuedAudio(device.id);
        } else {
            device.early.clear();
        }
    }
    m_end_us = 0;  // the queue starts afresh at the next note
    return tone(freq_hz, ticks);
}

void SdlSpeaker::play(const Tune& tune, std::string_view) {
    queue(tune.notes);
    if (tune.mode != PlayMode::Foreground) return;
    m_clock.sleep_until_us(m_end_us);
    // A device running behind the clock has not taken the last notes yet.
    const std::int64_t limit_us = m_clock.now_us() + 250000;
    while (queued_samples() > 0 && m_clock.now_us() < limit_us) {
        m_clock.sleep_until_us(m_clock.now_us() + 2000);
    }
}

std::size_t SdlSpeaker::queued_samples() {
    Device& device = *m_device;
    std::lock_guard<std::mutex> lock(device.mutex);
    if (device.id == 0) return device.early.size();
    return device.sdl->GetQueuedAudioSize(device.id) / sizeof(std::int16_t);
}

void SdlSpeaker::drain(std::int64_t limit_ms, const std::function<bool()>& stop) {
    if (!finish_opening() || m_device->id == 0) return;
    const std::int64_t limit_us = m_clock.now_us() + limit_ms * 1000;
    bool sounding = m_end_us > m_clock.now_us();
    while (m_clock.now_us() < limit_us && m_device->sdl->GetQueuedAudioSize(m_device->id) > 0 &&
           !stop()) {
        sounding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Then the device's own buffer plays out.
    if (sounding && !stop()) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(3 * buffer_samples * 1000000LL / rate_hz));
    }
}

}  // namespace clv::real
