// SPDX-License-Identifier: MIT
// The progress report card: its rows, the average cut to one decimal, the
// faster/slower comparison and the re-run offer.
#include <vector>

#include "tests/drills/hub_fixture.h"

namespace hub_test {
namespace {

// The sum over the count is cut to one decimal, and fewer than two speeds give neither average nor
// comparison. For 20, 20, 21 it is 61 / 3 = 20.33..., shown as 20.3. A whole average is printed
// without a decimal, and a last speed equal to the average counts as slower, as four times 20
// shows.
TEST(HubReportCard, AverageAndComparison) {
    struct Case {
        std::vector<int> speeds;
        const char* average;  // empty: no average rows
        const char* comparison;
    };
    const Case cases[] = {
        {{}, "", ""},
        {{17}, "", ""},
        {{18, 19},
         "Average typing speed was 18.5 words per minute.",
         "Last exercise was faster than average!"},
        {{20, 20, 21},
         "Average typing speed was 20.3 words per minute.",
         "Last exercise was faster than average!"},
        {{21, 20, 20},
         "Average typing speed was 20.3 words per minute.",
         "Last exercise was slower than average!"},
        // 20.666... is cut to 20.6, not rounded to 20.7.
        {{20, 21, 21},
         "Average typing speed was 20.6 words per minute.",
         "Last exercise was faster than average!"},
        {{20, 20, 20, 20},
         "Average typing speed was 20 words per minute.",
         "Last exercise was slower than average!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speeds.size());
        Hub hub;
        hub.add_student(1, "JANE");
        for (std::size_t j = 0; j < c.speeds.size(); ++j) {
            // A slot holds exercise, speed and errors. Exercises start at 7, so four speeds reach
            // Exercise 10 and check that a two-digit number takes one padding space less. Student
            // numbers count from 1 but the vector from 0.
            hub.students[0].slots[j] = Slot{static_cast<int>(j) + 7, c.speeds[j], 3};
        }
        DrillsState s = hub.loaded_state();
        s.current_student = 1;
        hub.sim.type(" ");
        Stage next{};
        EXPECT_TRUE(returns([&] { next = report_card(s); }));
        EXPECT_EQ(next, Stage::MainMenu);
        EXPECT_EQ(hub.at(3, 20, 30), " Progress Report Card for JANE");
        EXPECT_EQ(hub.row(5), "    Exercise                           Speed     Errors");
        EXPECT_EQ(hub.row(6), "");
        const int rows = static_cast<int>(c.speeds.size());
        for (int j = 0; j < rows; ++j) {
            EXPECT_EQ(hub.row(7 + j), "Exercise " + std::to_string(j + 7) +
                                          std::string(j + 7 < 10 ? 29 : 28, ' ') + " " +
                                          std::to_string(c.speeds[j]) + "        3");
        }
        EXPECT_EQ(hub.row(7 + rows), "");
        EXPECT_EQ(hub.row(8 + rows), c.average);
        EXPECT_EQ(hub.row(9 + rows), c.comparison);
    }
}

// Empty slots take no row and don't count in the average: slots 0 and 4 print on rows 7 and 8, and
// (10 + 30) / 2 = 20, not 40 / 5 = 8. No key is typed, so only the screen is checked, not a
// returned stage.
TEST(HubReportCard, EmptySlotsAreSkipped) {
    Hub hub;
    hub.add_student(1, "JANE");
    hub.students[0].slots[0] = Slot{2, 10, 1};
    hub.students[0].slots[4] = Slot{5, 30, 0};  // slots 2-4 empty
    DrillsState s = hub.loaded_state();
    s.current_student = 1;
    returns([&] { report_card(s); });
    EXPECT_EQ(hub.at(7, 1, 10), "Exercise 2");
    EXPECT_EQ(hub.at(8, 1, 10), "Exercise 5");
    EXPECT_EQ(hub.row(10), "Average typing speed was 20 words per minute.");
    EXPECT_EQ(hub.row(11), "Last exercise was faster than average!");
}

// The exercise number is turned back into topic and letter: the topic is (n - 1) / 6 + 1 and the
// letter is (n - 1) % 6 places after A. For 14 that is 13 / 6 + 1 = 3 and 13 % 6 = 1, so B. The
// letter is a capital, whereas sub_menu stores the small letter that was typed.
TEST(HubReportCard, RerunOfferAcceptedLoadsTheRecommendedExercise) {
    struct Case {
        int n;
        int topic;
        const char* letter;
    };
    const Case cases[] = {{1, 1, "A"}, {6, 1, "F"}, {9, 2, "C"}, {14, 3, "B"}, {18, 3, "F"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Hub hub;
        hub.add_student(1, "JANE");
        hub.students[0].slots[0] = Slot{c.n, 12, 9};
        DrillsState s = hub.loaded_state();
        s.current_student = 1;
        s.rerun_offer = true;
        s.recommended_exercise = c.n;
        hub.sim.type("y");
        Stage next{};
        EXPECT_TRUE(returns([&] { next = report_card(s); }));
        EXPECT_EQ(next, Stage::LoadExercise);
        EXPECT_EQ(s.topic_number, c.topic);
        EXPECT_EQ(s.exercise_letter, c.letter);
        EXPECT_EQ(s.exercise_number, c.n);
        EXPECT_EQ(hub.row(10), "                           Thank you!");
        EXPECT_EQ(hub.sim.time_ms(), s.settings.drill_delay);  // the pause
    }
}

// Refusing leaves the topic untouched: it stays 5, though exercise 14 belongs to topic 3. The n
// leads to the main menu without a further key.
TEST(HubReportCard, RerunOfferRefusedGoesToMainMenu) {
    Hub hub;
    hub.add_student(1, "JANE");
    DrillsState s = hub.loaded_state();
    s.current_student = 1;
    s.rerun_offer = true;
    s.recommended_exercise = 14;
    s.topic_number = 5;
    hub.sim.type("n");
    Stage next{};
    EXPECT_TRUE(returns([&] { next = report_card(s); }));
    EXPECT_EQ(next, Stage::MainMenu);
    EXPECT_EQ(s.topic_number, 5);
    EXPECT_EQ(hub.row(8), "Re-run the exercise on Exercise 14 to reduce errors  Y/N?");
}

}  // namespace
}  // namespace hub_test
