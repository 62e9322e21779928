// SPDX-License-Identifier: MIT
// Tune strings: notes, timings, articulation and the state kept between tunes.
#include "machine/tune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "machine/failure.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

// Octaves count from 0 and semitones from C, so A440 is octave 3, semitone 9. Semitones -1 and 12
// reach into the neighbouring octave: (0, -1) and (-1, 11) both lie 46 semitones below A440.
TEST(NoteFrequency, EqualTemperamentFromA440) {
    EXPECT_NEAR(note_frequency(3, 9), 440.0, 1e-9);
    EXPECT_NEAR(note_frequency(3, 0), 261.63, 0.005);
    EXPECT_NEAR(note_frequency(4, 9), 880.0, 1e-9);
    EXPECT_NEAR(note_frequency(1, 7), 98.0, 0.005);
    EXPECT_NEAR(note_frequency(0, -1), note_frequency(-1, 11), 1e-9);
    // Every note of the seven octaves, sharps and flats over the edges included.
    for (int octave = 0; octave <= 6; ++octave) {
        for (int semitone = -1; semitone <= 12; ++semitone) {
            double expected = 440.0 * std::pow(2.0, ((octave - 3) * 12 + semitone - 9) / 12.0);
            // The tolerance grows with the pitch, so low and high notes are held to the same
            // relative precision.
            EXPECT_NEAR(note_frequency(octave, semitone), expected, expected * 1e-14)
                << "octave " << octave << " semitone " << semitone;
        }
    }
}

TEST(TuneParser, LegatoSixteenthsFromMiddleC) {
    TuneParser p;
    Tune t = p.parse("MB ML O3 L16 C C#");
    EXPECT_EQ(t.mode, PlayMode::Background);
    ASSERT_EQ(t.notes.size(), 2u);
    EXPECT_NEAR(t.notes[0].freq_hz, 261.63, 0.005);
    EXPECT_NEAR(t.notes[1].freq_hz, 277.18, 0.005);
    for (const Note& n : t.notes) {
        // With no T given the tempo is 120: 240 s / (16 * 120) = 125000 us, and legato sounds all
        // of it.
        EXPECT_EQ(n.sound_us, 125000);
        EXPECT_EQ(n.silent_us, 0);
    }
}

TEST(TuneParser, NormalArticulationCutsEachNoteToSevenEighths) {
    TuneParser p;
    Tune t = p.parse("MB MN T135 o1 L4 g g g e-.");
    ASSERT_EQ(t.notes.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(t.notes[i].freq_hz, 98.0, 0.005);
        EXPECT_EQ(t.notes[i].sound_us, 388889);  // 7/8 of 240/(4*135) s
        // The sum is checked so that rounding the sounding part cannot stretch the note: 388889 +
        // 55555 = 444444.
        EXPECT_EQ(t.notes[i].sound_us + t.notes[i].silent_us, 444444);
    }
    EXPECT_NEAR(t.notes[3].freq_hz, 77.78, 0.005);  // E flat of octave 1
    // The dot makes the quarter half as long again, 666667 us, and 7/8 of that sounds.
    EXPECT_EQ(t.notes[3].sound_us, 583333);
    EXPECT_EQ(t.notes[3].sound_us + t.notes[3].silent_us, 666667);
}

TEST(TuneParser, StateCarriesFromOneTuneToTheNext) {
    TuneParser p;
    EXPECT_EQ(p.parse("c").mode, PlayMode::Foreground);
    EXPECT_EQ(p.parse("c").notes[0].sound_us, 437500);  // defaults: O4 L4 T120 normal
    // A tune with no notes still changes the state that the next one starts from.
    p.parse("MB ML O2 L8 T240");
    Tune t = p.parse("a 16 b8. c");
    EXPECT_EQ(t.mode, PlayMode::Background);
    ASSERT_EQ(t.notes.size(), 3u);
    EXPECT_NEAR(t.notes[0].freq_hz, 220.0, 1e-9);
    EXPECT_EQ(t.notes[0].sound_us, 62500);  // "a 16": blanks between note and length
    // A length after a note holds for that note alone: b8. lasts 1.5 * 125000 us, and the c after
    // it falls back to L8.
    EXPECT_EQ(t.notes[1].sound_us, 187500);
    EXPECT_EQ(t.notes[2].sound_us, 125000);
    EXPECT_EQ(t.notes[2].silent_us, 0);
    EXPECT_EQ(p.octave(), 2);
    EXPECT_EQ(p.length(), 8);
    EXPECT_EQ(p.tempo(), 240);
    EXPECT_EQ(p.articulation(), Articulation::Legato);
    EXPECT_EQ(p.parse("mf").mode, PlayMode::Foreground);
}

TEST(TuneParser, CommandsOutsideTheNotationLeaveTheStateAlone) {
    // "MB O2 X" fails only at its end, so the valid commands before the bad one must not stick
    // either.
    for (const char* bad : {"MB O2 X", "O7", "O", "L0", "L65", "T31", "T256", "MX", "M", "C0", "P4",
                            "c;d", "T99999999999999999", "L1 T32 c.........................."}) {
        TuneParser p;
        // Octave, length, tempo and articulation differ from the defaults, so a parser that reset
        // itself on failure would be caught too.
        p.parse("O5 L8 T200 ML");
        EXPECT_EQ(failure_code_of([&] { p.parse(bad); }), fail::illegal_call) << bad;
        EXPECT_EQ(p.octave(), 5) << bad;
        EXPECT_EQ(p.length(), 8) << bad;
        EXPECT_EQ(p.tempo(), 200) << bad;
        EXPECT_EQ(p.mode(), PlayMode::Foreground) << bad;
        EXPECT_EQ(p.articulation(), Articulation::Legato) << bad;
    }
}

TEST(TuneParser, EmptyAndBlankTunes) {
    TuneParser p;
    EXPECT_TRUE(p.parse("").notes.empty());
    EXPECT_TRUE(p.parse("   ").notes.empty());
}

}  // namespace
}  // namespace clv
