// SPDX-License-Identifier: MIT
// The game's fixed rules, case by case.
#include "tests/wordgame/zinger_fixture.h"

namespace zinger_test {
namespace {

// Pins the game's numbers by calling the rule functions directly, with no simulated machine. The
// timing tables sample both sides of each band's edge, so a boundary moved by one position or one
// second fails here.
TEST(Rules, FlashTimeShrinksByPosition) {
    struct Case {
        int position;
        int game_delay;
        std::int64_t ms;
    };
    // Each band takes a fixed share of the game delay. Position 5 gets 84 percent: 1680 of 2000,
    // 672 of 800. Position 45 gets a quarter: 500 and 200.
    const Case cases[] = {
        {1, 2000, 2000},  {4, 2000, 2000},   {5, 2000, 1680},   {9, 2000, 1680}, {10, 2000, 1300},
        {19, 2000, 1300}, {20, 2000, 1000},  {24, 2000, 1000},  {25, 2000, 840}, {34, 2000, 840},
        {35, 2000, 600},  {44, 2000, 600},   {45, 2000, 500},   {50, 2000, 500}, {1, 800, 800},
        {5, 800, 672},    {10, 800, 520},    {20, 800, 400},    {25, 800, 336},  {35, 800, 240},
        {45, 800, 200},   {26, 10000, 4200}, {45, 10000, 2500}, {5, 1000, 840},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flash_time_ms(c.position, c.game_delay), c.ms)
            << "position " << c.position << ", game_delay " << c.game_delay;
    }
}

TEST(Rules, WackoTimeLimitAndSpeedMeter) {
    EXPECT_EQ(time_limit_s(2), 10);
    EXPECT_EQ(time_limit_s(5), 10);
    EXPECT_EQ(time_limit_s(6), 11);
    EXPECT_EQ(time_limit_s(7), 12);
    // Elapsed seconds turn negative when a word runs over midnight, because the time of day starts
    // again at 0; such a word lands in the fast row 9.
    const std::pair<long, int> meter[] = {{-86000, 9}, {0, 9},  {4, 9},   {5, 14},
                                          {7, 14},     {8, 19}, {100, 19}};
    for (auto [elapsed, row] : meter) EXPECT_EQ(meter_row(elapsed), row) << elapsed;
}

TEST(Rules, AfterWordChoicesAndTheirMaximumErrors) {
    const std::pair<const char*, int> table[] = {{"", 1},  {" ", 1},   {"\r", 2}, {",", 2},
                                                 {".", 2}, {".  ", 3}, {", ", 3}};
    // Choices count from 1, the table from 0.
    for (int choice = 1; choice <= 7; ++choice) {
        EXPECT_EQ(after_word(choice).keys, table[choice - 1].first) << choice;
        EXPECT_EQ(after_word(choice).maximum_errors, table[choice - 1].second) << choice;
    }
    // The maximum is inclusive: 2 errors of 2 pass, 3 do not.
    EXPECT_TRUE(passed(2, 2));
    EXPECT_FALSE(passed(3, 2));
}

TEST(Rules, ShrinkingFramesCloseInOnRow14) {
    const FrameBounds expected[] = {
        {2, 4, 21, 77},   {3, 5, 20, 76},   {4, 6, 20, 75},   {5, 7, 19, 74},
        {6, 8, 19, 73},   {7, 9, 18, 72},   {8, 10, 18, 71},  {9, 11, 17, 70},
        {10, 12, 17, 69}, {11, 13, 16, 68}, {12, 14, 16, 67}, {13, 15, 15, 66},
    };
    // The top and both sides move in by one at each step, but the bottom rises only at every
    // second one, which leaves rows 13 to 15 at k 13.
    for (int k = 2; k <= 13; ++k) {
        FrameBounds f = shrinking_frame(k);
        const FrameBounds& e = expected[k - 2];
        EXPECT_EQ(std::tie(f.top, f.left, f.bottom, f.right),
                  std::tie(e.top, e.left, e.bottom, e.right))
            << "k " << k;
    }
}

}  // namespace
}  // namespace zinger_test
