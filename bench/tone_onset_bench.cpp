// SPDX-License-Identifier: MIT
// Tone onset: from the speaker's tone() call to SDL's audio thread taking the
// tone's first samples from the queue, with SDL's disk audio driver standing
// in for a sound card (it takes a buffer of 256 samples every 5.3 ms, as a
// card would). A card adds its own buffer after that.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "real/real_clock.h"
#include "real/sdl_speaker.h"
#include "real/signals.h"

using namespace clv::real;
using Clock = std::chrono::steady_clock;

int main() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    SignalWatch signals;
    RealClock clock(signals);
    SdlSpeaker speaker(clock, SoundOutput::Device);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<double> onset_ms;
    for (int i = 0; i < 50; ++i) {
        Clock::time_point called = Clock::now();
        speaker.tone(800, 2);
        std::size_t queued = speaker.queued_samples();
        while (speaker.queued_samples() >= queued &&
               Clock::now() - called < std::chrono::seconds(1)) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (speaker.queued_samples() < queued) {
            onset_ms.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - called).count());
        }
        // Let the tone end, and start the next one at another point of the
        // device's cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(150000 + 997 * i));
    }
    if (onset_ms.empty()) {
        std::printf("tone onset: SDL never took the tone (no disk audio driver?)\n");
        return 1;
    }
    std::sort(onset_ms.begin(), onset_ms.end());
    std::printf(
        "tone onset, call to SDL taking the first samples (%zu tones): median %.2f ms, "
        "worst %.2f ms\n",
        onset_ms.size(), onset_ms[onset_ms.size() / 2], onset_ms.back());
    return 0;
}
