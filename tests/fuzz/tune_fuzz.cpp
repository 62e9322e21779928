// SPDX-License-Identifier: MIT
// Fuzz target: any bytes as two tunes in a row. A failure is a clv::Failure
// that leaves the player's state as it was; notes have sane times.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "machine/failure.h"
#include "machine/tune.h"

namespace {

void play(clv::TuneParser& parser, std::string_view text) {
    clv::TuneParser before = parser;
    try {
        clv::Tune tune = parser.parse(text);
        for (const clv::Note& note : tune.notes) {
            if (!std::isfinite(note.freq_hz) || note.freq_hz <= 0 || note.sound_us <= 0 ||
                note.silent_us < 0) {
                __builtin_trap();
            }
        }
    } catch (const clv::Failure&) {
        if (parser.octave() != before.octave() || parser.length() != before.length() ||
            parser.tempo() != before.tempo() || parser.articulation() != before.articulation() ||
            parser.mode() != before.mode()) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    clv::TuneParser parser;
    std::size_t half = bytes.size() / 2;
    play(parser, bytes.substr(0, half));
    play(parser, bytes.substr(half));
    return 0;
}
