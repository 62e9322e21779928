// SPDX-License-Identifier: MIT
// The tune notation parsed into notes: frequency from octave and semitone in
// equal temperament, sounding and silent time from length, tempo, dots and
// articulation. The player's state is committed only when a whole tune parses.
#include "machine/tune.h"

#include <string>

#include "machine/failure.h"
#include "machine/rounding.h"

namespace clv {
namespace {

// Semitones from C of the letters A-G.
constexpr int letter_semitone[7] = {9, 11, 0, 2, 4, 5, 7};

// A note longer than this is refused rather than overflow the time.
constexpr double max_note_s = 3600;

// Reading position in a tune. peek() steps over blanks but does not consume the character, so
// after it text[pos] is the one just seen and the caller advances pos itself. Blanks may therefore
// stand anywhere: "O 4" is the same as "O4".
struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    void skip_blanks() {
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
    bool done() {
        skip_blanks();
        return pos >= text.size();
    }
    // The next non-blank character, upper-cased, or 0 at the end.
    char peek() {
        skip_blanks();
        if (pos >= text.size()) return 0;
        char c = text[pos];
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    bool peek_digit() {
        char c = peek();
        return c >= '0' && c <= '9';
    }
    // Digits (blanks between them ignored), capped so junk cannot overflow.
    int number() {
        // Without a digit the result is 0, so callers test peek_digit() first. The cap keeps each
        // step below about ten million, which fits a long, and is far above every range the parser
        // accepts, so a capped number is still refused. "1 6" reads as 16.
        long value = 0;
        while (peek_digit()) {
            value = value * 10 + (text[pos++] - '0');
            if (value > 1'000'000) value = 1'000'000;
        }
        return static_cast<int>(value);
    }
};

[[noreturn]] void refuse(std::string_view text, std::size_t pos, const std::string& what) {
    // The quoted tune is cut to 60 characters, but the position is 1-based in the full text and
    // may lie beyond the quote.
    throw Failure(fail::illegal_call, "tune \"" + std::string(text.substr(0, 60)) + "\" at " +
                                          std::to_string(pos + 1) + ": " + what);
}

}  // namespace

double note_frequency(int octave, int semitone) {
    // 2 to the power of k/12 for k = 0..11; whole octaves are exact doublings.
    static constexpr double semitone_ratio[12] = {1.0,
                                                  1.0594630943592953,
                                                  1.122462048309373,
                                                  1.189207115002721,
                                                  1.2599210498948732,
                                                  1.3348398541700344,
                                                  1.4142135623730951,
                                                  1.4983070768766815,
                                                  1.5874010519681996,
                                                  1.681792830507429,
                                                  1.7817974362806785,
                                                  1.887748625363387};
    // Distance in semitones from the A of octave 3. The semitone may be -1 or 12, from C flat or B
    // sharp, and then simply falls into the neighbouring octave.
    int from_a3 = (octave - 3) * 12 + semitone - 9;
    // Rounds down, where plain division would round toward zero and give a negative table index. C
    // of octave 3 is -9 semitones away: octaves becomes -1, the index -9 + 12 = 3, and 440 *
    // 1.1892 / 2 is about 261.63 Hz.
    int octaves = from_a3 >= 0 ? from_a3 / 12 : -((11 - from_a3) / 12);
    double freq = 440.0 * semitone_ratio[from_a3 - octaves * 12];
    for (; octaves > 0; --octaves) freq *= 2;
    for (; octaves < 0; ++octaves) freq /= 2;
    return freq;
}

// Works on local copies of the player's state, so a refusal, which throws, leaves the members as
// they were. Each turn of the loop takes one command with its arguments.
Tune TuneParser::parse(std::string_view text) {
    int octave = m_octave;
    int length = m_length;
    int tempo = m_tempo;
    Articulation articulation = m_articulation;
    PlayMode mode = m_mode;
    std::vector<Note> notes;

    Cursor in{text};
    while (!in.done()) {
        // done() has just skipped the blanks, so this is the command letter itself, and errors in
        // its arguments are reported there.
        std::size_t at = in.pos;
        char command = in.peek();
        ++in.pos;
        if (command >= 'A' && command <= 'G') {
            int semitone = letter_semitone[command - 'A'];
            char accidental = in.peek();
            if (accidental == '#' || accidental == '+') {
                ++semitone;
                ++in.pos;
            } else if (accidental == '-') {
                --semitone;
                ++in.pos;
            }
            // A number after the note applies to this note alone; the L length stays in force for
            // the next.
            int note_length = length;
            if (in.peek_digit()) {
                note_length = in.number();
                if (note_length < 1 || note_length > 64) refuse(text, at, "note length 1-64");
            }
            // A whole note is four beats of 60 / tempo seconds, hence 240. A quarter note at tempo
            // 120 lasts 240 / (4 * 120) = 0.5 s.
            double duration_s = 240.0 / (note_length * static_cast<double>(tempo));
            while (in.peek() == '.') {
                ++in.pos;
                // Each dot multiplies the time so far by 1.5, so 0.5 s becomes 0.75 with one dot
                // and 1.125 with two. The limit is tested at every dot: the longest plain note,
                // length 1 at tempo 32, lasts 7.5 s and is refused at its sixteenth dot.
                duration_s *= 1.5;
                if (duration_s > max_note_s) refuse(text, at, "note too long");
            }
            auto total_us = static_cast<std::int64_t>(round_half_away(duration_s * 1e6));
            Note note;
            note.freq_hz = note_frequency(octave, semitone);
            // Normal notes sound for seven eighths of their time: 500000 us gives 437500 sounding
            // and 62500 silent. The silence is taken by subtraction, so rounding cannot make the
            // two parts differ from the total. Legato leaves silent_us at 0.
            if (articulation == Articulation::Normal) {
                note.sound_us =
                    static_cast<std::int64_t>(round_half_away(duration_s * 1e6 * 7 / 8));
                note.silent_us = total_us - note.sound_us;
            } else {
                note.sound_us = total_us;
            }
            notes.push_back(note);
        } else if (command == 'O' || command == 'L' || command == 'T') {
            // Needed because number() returns 0 when there are no digits, and a bare O would then
            // pass as octave 0.
            if (!in.peek_digit()) refuse(text, at, std::string(1, command) + " needs a number");
            int value = in.number();
            if (command == 'O') {
                // No lower test is needed: a minus sign is not a digit, so the value cannot be
                // negative.
                if (value > 6) refuse(text, at, "octave 0-6");
                octave = value;
            } else if (command == 'L') {
                if (value < 1 || value > 64) refuse(text, at, "length 1-64");
                length = value;
            } else {
                if (value < 32 || value > 255) refuse(text, at, "tempo 32-255");
                tempo = value;
            }
        } else if (command == 'M') {
            // L and N affect the notes that follow, while F and B set one mode for the whole tune,
            // so the last of them wins. At the end of the text kind is 0 and the command is
            // refused.
            char kind = in.peek();
            ++in.pos;
            if (kind == 'L')
                articulation = Articulation::Legato;
            else if (kind == 'N')
                articulation = Articulation::Normal;
            else if (kind == 'F')
                mode = PlayMode::Foreground;
            else if (kind == 'B')
                mode = PlayMode::Background;
            else
                refuse(text, at, "M takes L, N, F or B");
        } else {
            refuse(text, at, "no such command");
        }
    }

    // Reached only when every command was accepted.
    m_octave = octave;
    m_length = length;
    m_tempo = tempo;
    m_articulation = articulation;
    m_mode = mode;
    return Tune{std::move(notes), mode};
}

}  // namespace clv
