// SPDX-License-Identifier: MIT
// The scoring rules: line speed, net speed, the average over eight lines, bands.
#include <gtest/gtest.h>

#include "drills/scoring.h"

namespace {

using namespace clv::drills;

// A word counts as five characters, so speed is chars * 60 / (5 * seconds) cut to a whole number:
// 60 * 60 / 180 = 20, while 37 seconds give 3600 / 185 = 19.46, which becomes 19.
TEST(EngineScoring, LineSpeedIsWholeWordsPerMinute) {
    struct Case {
        int chars;
        long seconds;
        int speed;
    } cases[] = {
        {60, 36, 20},  // 12 words in 36 s
        {60, 37, 19},  // 19.46 rounded down
        {7, 60, 1},    // 1.4 words a minute
        {0, 12, 0},    // an empty line
        {5, 0, 60},    // no time at all counts as one second
        {79, 1, 948},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_speed(c.chars, c.seconds), c.speed) << c.chars << " chars in " << c.seconds;
    }
}

TEST(EngineScoring, NetSpeedCountsFromExercise31AndNeverGoesBelowZero) {
    // Exercises 9 and 30 keep the raw speed although two errors are passed in.
    EXPECT_EQ(counted_speed(9, 20, 2), 20);
    EXPECT_EQ(counted_speed(30, 20, 2), 20);
    EXPECT_EQ(counted_speed(31, 20, 2), 18);
    EXPECT_EQ(counted_speed(33, 20, 2), 18);
    EXPECT_EQ(counted_speed(49, 20, 2), 18);
    // 3 - 5 would be -2, so the result stops at 0.
    EXPECT_EQ(counted_speed(33, 3, 5), 0);
    EXPECT_EQ(net_speed(3, 5), 0);
}

TEST(EngineScoring, AverageDividesByEightAndRoundsHalvesUp) {
    struct Case {
        int sum;
        // Halves go up: 164 / 8 = 20.5 gives 21, while 163 / 8 = 20.375 gives 20.
        int average;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {160, 20}, {140, 18}, {164, 21}, {163, 20}, {165, 21}};
    for (const Case& c : cases) EXPECT_EQ(average_speed(c.sum), c.average) << c.sum;
}

TEST(EngineScoring, BandsAgainstTheTarget) {
    struct Case {
        // Bands follow the distance from the target: 9 against 15 is six below and gives band 1,
        // 10 is five below and gives band 2. At ten above, errors decide between band 5 and band
        // 6.
        int average, target, errors, band, column;
    } cases[] = {
        {19, 20, 0, 2, 50}, {20, 20, 0, 3, 53}, {30, 20, 1, 5, 56}, {30, 20, 0, 6, 56},
        {9, 15, 3, 1, 40},  {10, 15, 3, 2, 50}, {24, 20, 2, 3, 53}, {25, 20, 2, 4, 56},
        {29, 20, 0, 4, 56}, {14, 20, 0, 1, 40}, {35, 25, 4, 5, 56}, {34, 25, 0, 4, 56},
    };
    for (const Case& c : cases) {
        const int band = speed_band(c.average, c.target, c.errors);
        EXPECT_EQ(band, c.band) << c.average << " against " << c.target;
        EXPECT_EQ(arrow_column(band), c.column) << "band " << band;
    }
}

TEST(EngineScoring, BandSixTuneIsDueForAnyTunesOnButZero) {
    for (int band = 1; band <= 5; ++band) {
        // Bands 1 to 5 need tunes on to be exactly 1; the value 2 leaves only band 6 its tune.
        EXPECT_TRUE(band_tune_due(band, 1));
        EXPECT_FALSE(band_tune_due(band, 0));
        EXPECT_FALSE(band_tune_due(band, 2));
    }
    EXPECT_TRUE(band_tune_due(6, 1));
    EXPECT_TRUE(band_tune_due(6, 2));
    EXPECT_FALSE(band_tune_due(6, 0));
}

}  // namespace
