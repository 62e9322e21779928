// SPDX-License-Identifier: MIT
// The error analysis screens: the table, the advice with its tune, what was
// typed, and the re-run offer left for the report card.
#include "tests/drills/engine_fixture.h"

namespace {

using namespace engine_test;

// No key is scripted, so the stage stops at its first wait and gives back no next stage. The
// screen is then examined as it stands.
TEST(EngineAnalysis, NoErrorsShowsAnAllZeroTable) {
    Engine e;
    e.s.last_exercise.error_total = 0;
    e.s.last_exercise.error_keys = "kkk";  // left by an abandoned line: not examined
    // Set beforehand to show that the analysis clears an offer left from an earlier exercise.
    e.s.rerun_offer = true;
    EXPECT_FALSE(run_until_waiting([&] { return error_analysis(e.s); }));
    EXPECT_EQ(e.at(1, 35, 10), "No errors!");
    EXPECT_FALSE(e.s.rerun_offer);
    // The four rows of keys have a figure for each hand, at columns 40 and 50. The space bar has
    // just one, which is checked separately.
    for (int row : {8, 10, 13, 15}) {
        EXPECT_EQ(e.at(row, 39, 3), " 0 ") << row;
        EXPECT_EQ(e.at(row, 49, 3), " 0 ") << row;
    }
    EXPECT_EQ(e.at(17, 39, 3), " 0 ");
    EXPECT_TRUE(e.sounds(SoundEvent::Kind::Beep).empty()) << "no tally, no Done!";
}

TEST(EngineAnalysis, TableCountsByRowAndHand) {
    Engine e;
    e.s.exercise_number = 2;  // too early for advice
    // Seventeen keys, of which the first 16 are counted. The last x would make the left figure of
    // the bottom row 3 instead of 2.
    e.s.last_exercise.error_keys = "qYaJ|n1-  Akz.%+x";
    e.s.last_exercise.typed_keys = std::string(e.s.last_exercise.error_keys.size(), '#');
    e.s.last_exercise.error_total =
        static_cast<int>(e.s.last_exercise.error_keys.size()) - 1;  // the last x is not examined
    // One blank is enough: without advice there is a single screen to leave before the report
    // card.
    e.sim.type(" ");
    EXPECT_EQ(run_until_waiting([&] { return error_analysis(e.s); }), Stage::ReportCard);
    EXPECT_EQ(e.at(3, 33, 27), "Detailed Analysis of Errors");
    EXPECT_EQ(e.at(5, 38, 16), "Left       Right");
    EXPECT_EQ(e.at(6, 38, 15), "Hand       Hand");
    // In the notes beside the rows a bar parts the left hand from the right. The first bar of the
    // bottom row is the key itself, counted with z for the left hand, so that row has 2 and 2.
    struct Row {
        int row;
        const char* label;
        const char* figures;  // from column 39: the digits at 40 and 50
    } rows[] = {
        {8, "Number Row", " 2         2"},   // 1 % | - +
        {10, "Top Row", " 1         1"},     // q | Y
        {13, "Middle Row", " 2         2"},  // a A | J k
        {15, "Bottom Row", " 2         2"},  // | z | n .
        {17, "Space Bar", " 2 "},
    };
    for (const Row& r : rows) {
        // Each comparison is cut to the length of the expected text, so what follows it on the row
        // does not matter.
        EXPECT_EQ(e.at(r.row, 23, 10).substr(0, std::string(r.label).size()), r.label);
        EXPECT_EQ(e.at(r.row, 39, 13).substr(0, std::string(r.figures).size()), r.figures) << r.row;
    }
    EXPECT_EQ(e.cell(2, 20).ch, 218);
    EXPECT_EQ(e.cell(18, 65).ch, 217);
    // Advice would begin on this row. In exercise 2 there is none, and so no offer to re-run
    // either.
    EXPECT_EQ(e.row(19), "");
    EXPECT_FALSE(e.s.rerun_offer);
}

// k was wanted at positions 1, 3 and 5, where j, j and l were typed. With the l at position 4 the
// middle row has four errors for the right hand; the q belongs to the top row. Exercise 1 gets a
// title of its own so that the screens show which exercise is advised.
struct KInExercise7 : Engine {
    KInExercise7() {
        s.exercise_number = 7;
        s.exercise_titles[1] = "Home row keys";
        s.last_exercise.error_keys = "kqklk";
        s.last_exercise.typed_keys = "jwj;l";
        s.last_exercise.error_total = 5;
    }
};

TEST(EngineAnalysis, AdviceOnKInExercise7) {
    KInExercise7 e;
    // With no key scripted the run stops at the prompt of the first advice screen.
    EXPECT_FALSE(run_until_waiting([&] { return error_analysis(e.s); }));
    EXPECT_EQ(e.at(13, 23, 28), "Middle Row       0         4");
    EXPECT_EQ(e.row(19), "         More practice is needed in typing the k key.");
    EXPECT_EQ(e.row(20), "         Please select main menu topic on Beginning Letter Keys.");
    EXPECT_EQ(e.row(21), "         Then select exercise on Home row keys");
    EXPECT_EQ(e.row(22), " Press space bar to continue.");
    const auto tunes = e.sounds(SoundEvent::Kind::Tune);
    ASSERT_EQ(tunes.size(), 1u);
    EXPECT_EQ(tunes[0].text, "MB ML O3 L16 C C#");
    EXPECT_FALSE(e.s.rerun_offer) << "armed only after the second screen";
}

TEST(EngineAnalysis, WhatWasTypedInPlaceOfTheWorstKeyAndTheOffer) {
    KInExercise7 e;
    // One blank leaves the first screen, and the run then stops at the second.
    e.sim.type(" ");
    EXPECT_FALSE(run_until_waiting([&] { return error_analysis(e.s); }));
    EXPECT_EQ(e.at(5, 8, 45), "When attempting to type the k key, you typed:");
    // The k stands at column 36, after the 28 characters that begin at column 8. Only that one
    // cell is highlighted; the background is back to 0 right behind it.
    EXPECT_EQ(e.cell(5, 36).bg, 7);
    EXPECT_EQ(e.cell(5, 37).bg, 0);
    EXPECT_EQ(e.at(8, 8, 4), "jjl ");
    EXPECT_EQ(e.at(10, 8, 39), "Re-typing the exercise on Home row keys");
    EXPECT_EQ(e.at(11, 8, 30), "will help reduce those errors.");
    EXPECT_EQ(e.cell(3, 5).ch, 218);
    EXPECT_EQ(e.cell(13, 61).ch, 217);
    EXPECT_TRUE(e.s.rerun_offer);
    // The exercise number itself moves from 7 to the advised 1, so whatever runs next on this
    // state works on the advised exercise.
    EXPECT_EQ(e.s.exercise_number, 1);
    EXPECT_EQ(e.s.recommended_exercise, 1);
}

TEST(EngineAnalysis, MinusInAnExamGoesToExercise18OfNumbersAndSymbols) {
    Engine e;
    e.s.exercise_number = 49;
    e.s.last_exercise.error_keys = "---";
    e.s.last_exercise.typed_keys = "0p=";
    e.s.last_exercise.error_total = 3;
    // One blank for each of the two screens, after which the stage ends with the report card.
    e.sim.type("  ");
    EXPECT_EQ(run_until_waiting([&] { return error_analysis(e.s); }), Stage::ReportCard);
    EXPECT_TRUE(e.s.rerun_offer);
    // The exam's own number, 49, is replaced by the advised exercise. All three errors are the
    // minus, so everything typed is listed: "0p=".
    EXPECT_EQ(e.s.exercise_number, 18);
    EXPECT_EQ(e.at(8, 8, 4), "0p= ");
}

TEST(EngineAnalysis, TheTallyEndsWithDoneABeepAndAWait) {
    Engine e;
    // Too early an exercise for advice, which leaves the tally as the only source of a beep.
    e.s.exercise_number = 2;
    e.s.last_exercise.error_keys = std::string(51, 'a');
    e.s.last_exercise.typed_keys = std::string(51, 's');
    e.s.last_exercise.error_total = 51;
    e.sim.set_idle_cap_ms(0);  // stop in the wait after "Done!"
    // The run ends inside the wait, so "Done!" is still on the screen when it is read below.
    EXPECT_FALSE(run_until_waiting([&] { return error_analysis(e.s); }));
    EXPECT_EQ(e.at(10, 28, 5), "Done!");
    EXPECT_EQ(e.sounds(SoundEvent::Kind::Beep).size(), 1u);
}

}  // namespace
