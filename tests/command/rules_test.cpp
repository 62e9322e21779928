// SPDX-License-Identifier: MIT
// QUORB's rules without screens: delay steps and bounds, report card lines and
// messages.
#include "command/rules.h"

#include <gtest/gtest.h>

namespace clv::quorb {
namespace {

// Calls the rule functions directly and compares plain values, so no screen or disk takes part.
// Delay steps go through one table that pairs a starting value with a direction and a set of
// limits. Listings are compared as whole lines built by column, and messages by their verdict
// alone. The tests share no state and can run in any order.
TEST(QuorbRules, DelayStepsStopAtTheBoundsWithTheirWarning) {
    struct Case {
        const char* what;
        int value;
        bool longer;
        DelayLimits limits;
        int expected;
        DelayWarning warning;
    };
    // One step is 200. The warning means the step was cut short, not that a bound was reached:
    // 29800 + 200 lands on 30000 without one, while 29900 + 200 = 30100 is cut to 30000 and warns.
    // A shorter step tests the lower bound alone, so 12000 goes to 11800 though that is still
    // above the game's highest, 10000.
    const Case cases[] = {
        {"a step inside the bounds", 8000, true, drill_delay_limits, 8200, DelayWarning::None},
        {"a step onto the highest", 29800, true, drill_delay_limits, 30000, DelayWarning::None},
        {"past the highest is clamped", 29900, true, drill_delay_limits, 30000,
         DelayWarning::Longest},
        {"at the lowest", 2000, false, drill_delay_limits, 2000, DelayWarning::Shortest},
        {"a remainder is kept", 2150, false, drill_delay_limits, 2000, DelayWarning::Shortest},
        {"a remainder kept inside", 2550, false, drill_delay_limits, 2350, DelayWarning::None},
        {"above the highest, L", 12000, true, game_delay_limits, 10000, DelayWarning::Longest},
        {"above the highest, S", 12000, false, game_delay_limits, 11800, DelayWarning::None},
        {"game lowest", 800, false, game_delay_limits, 800, DelayWarning::Shortest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DelayChange change =
            c.longer ? longer_delay(c.value, c.limits) : shorter_delay(c.value, c.limits);
        EXPECT_EQ(change.value, c.expected);
        EXPECT_EQ(change.warning, c.warning);
    }
    EXPECT_EQ(at_least_lowest(1000, drill_delay_limits), 2000);
    // The value is raised to the lowest but not lowered to the highest, so 40000 passes unchanged.
    EXPECT_EQ(at_least_lowest(40000, drill_delay_limits), 40000);
    EXPECT_EQ(at_least_lowest(0, game_delay_limits), 800);
}

TEST(QuorbRules, ListingHasOneLinePerRecordedSlotAndEndsEmpty) {
    ExerciseTitles titles{};
    for (int n = 1; n <= exercise_title_count; ++n) titles[n] = "Title " + std::to_string(n);
    titles[7] = std::string(33, 'T');  // passes the speed column
    Student s{"JANE", {}};
    // A slot holds the exercise number, speed and errors. Exercise 0 marks an empty slot even when
    // the other two fields hold numbers.
    s.slots[0] = {9, 18, 3};
    s.slots[1] = {0, 5, 5};    // empty
    s.slots[2] = {50, 20, 1};  // not an exercise
    s.slots[3] = {49, 31, 0};
    s.slots[4] = {7, 12, 10};
    // Texts placed at their columns, as the screen would show them.
    auto at = [](std::initializer_list<std::pair<int, std::string>> parts) {
        std::string line;
        for (const auto& [col, text] : parts) {
            // Parts must come in column order without overlap, because the subtraction is unsigned
            // and would wrap if the line already reached past col. After "Title 9" at column 5 the
            // line holds 11 characters, so column 35 needs 35 - 1 - 11 = 23 blanks.
            line.append(col - 1 - line.size(), ' ');
            line += text;
        }
        return line;
    };
    // The 33 character title fills columns 5 to 37, past the speed column at 35, so its numbers
    // move to a line of their own.
    const std::vector<std::string> expected = {
        at({{5, "Title 9"}, {35, " 18 "}, {45, " 3 "}}),
        at({{5, "Title 49"}, {35, " 31 "}, {45, " 0 "}}),
        at({{5, std::string(33, 'T')}}),
        at({{35, " 12 "}, {45, " 10 "}}),
        "",
    };
    EXPECT_EQ(result_listing(s, titles), expected);
    EXPECT_EQ(result_listing(Student{"BERT", {}}, titles), std::vector<std::string>{""});
    EXPECT_EQ(report_columns_line(),
              at({{1, "Student Name"}, {15, "Exercise"}, {35, "Speed"}, {45, "Errors"}}));
}

TEST(QuorbRules, MessagesHoldAtMost50CharactersAndNoQuote) {
    EXPECT_EQ(judge_message(""), MessageVerdict::Accepted);
    EXPECT_EQ(judge_message(std::string(50, 'x')), MessageVerdict::Accepted);
    EXPECT_EQ(judge_message(std::string(51, 'x')), MessageVerdict::TooLong);
    EXPECT_EQ(judge_message("Say \"hi\""), MessageVerdict::HasQuote);
    EXPECT_EQ(judge_message("Commas, and 'apostrophes' are fine"), MessageVerdict::Accepted);
}

}  // namespace
}  // namespace clv::quorb
