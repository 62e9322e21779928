// SPDX-License-Identifier: MIT
// Tune strings in the PC's music macro notation, parsed into notes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace clv {

enum class PlayMode { Foreground, Background };

struct Note {
    double freq_hz = 0;          // 0 is a rest
    std::int64_t sound_us = 0;   // time the note sounds
    std::int64_t silent_us = 0;  // silence after it
};

struct Tune {
    std::vector<Note> notes;
    PlayMode mode = PlayMode::Foreground;
};

enum class Articulation { Normal, Legato };

// Parses tunes left to right, keeping octave, length, tempo, articulation and
// mode from one tune to the next, as one program's player does. A command
// outside the notation is failure 5 (illegal call); state is then unchanged.
class TuneParser {
  public:
    Tune parse(std::string_view text);

    int octave() const { return m_octave; }
    int length() const { return m_length; }
    int tempo() const { return m_tempo; }
    Articulation articulation() const { return m_articulation; }
    PlayMode mode() const { return m_mode; }

  private:
    int m_octave = 4;
    int m_length = 4;
    int m_tempo = 120;
    Articulation m_articulation = Articulation::Normal;
    PlayMode m_mode = PlayMode::Foreground;
};

// Frequency of note `semitone` (0 = C ... 11 = B) of `octave`; A of octave 3 is 440 Hz.
double note_frequency(int octave, int semitone);

}  // namespace clv
