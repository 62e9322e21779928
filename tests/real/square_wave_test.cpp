// SPDX-License-Identifier: MIT
// The speaker's square wave: lengths, frequencies, silence and joins.
#include "real/square_wave.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace clv::real {
namespace {

// Sign changes in samples [from, to).
int sign_changes(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((s[i] > 0) != (s[i - 1] > 0)) ++n;
    }
    return n;
}

TEST(SquareWave, NoteHasItsLengthAndFrequency) {
    SquareWave wave(48000, 3000);
    std::vector<std::int16_t> out;
    wave.append(out, 440, 500000);
    ASSERT_EQ(out.size(), 24000u);
    // 440 Hz for half a second: 220 periods, two sign changes each.
    EXPECT_NEAR(sign_changes(out, 0, out.size()), 440, 1);
    for (std::int16_t s : out) ASSERT_EQ(std::abs(s), 3000);
}

TEST(SquareWave, LengthsDoNotDriftOverManyShortNotes) {
    SquareWave wave(48000, 3000);
    std::vector<std::int16_t> out;
    // 1/18.2 s does not divide into whole samples; 182 of them are exactly 10 s.
    for (int i = 0; i < 182; ++i) wave.append(out, 800, 1000000 * 10 / 182);
    EXPECT_NEAR(static_cast<double>(out.size()), 480000.0, 1.0);
}

TEST(SquareWave, RestIsSilenceAndTheNextNoteStartsHigh) {
    SquareWave wave(8000, 1000);
    std::vector<std::int16_t> out;
    wave.append(out, 1000, 1500);  // 12 samples, ends mid-period
    wave.append(out, 0, 1000);     // 8 samples of silence
    wave.append(out, 1000, 1000);
    ASSERT_EQ(out.size(), 28u);
    for (std::size_t i = 12; i < 20; ++i) EXPECT_EQ(out[i], 0) << i;
    EXPECT_EQ(out[20], 1000);
}

TEST(SquareWave, LegatoNotesJoinWithoutBreakingThePeriod) {
    SquareWave wave(8000, 1000);
    std::vector<std::int16_t> out;
    // 1000 Hz at 8 kHz: four high, four low. Split a period across two notes.
    wave.append(out, 1000, 250);  // 2 samples
    wave.append(out, 1000, 750);  // 6 samples
    std::vector<std::int16_t> want = {1000, 1000, 1000, 1000, -1000, -1000, -1000, -1000};
    EXPECT_EQ(out, want);
}

}  // namespace
}  // namespace clv::real
