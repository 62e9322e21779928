// SPDX-License-Identifier: MIT
// The needs-help rules, as a table of seats against the limits, the exercise a
// student ended below target most often today, and the limits as class
// settings.
#include "classdir/needs_help.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "classdir/class_options.h"

namespace clv {
namespace {

// Only the time, exercise and speed vary between results. The student and the zero errors are
// fixed, so a count in these tests can come only from the day and the speed against the exercise's
// target.
HistoryEntry result(std::string when, int exercise, int speed) {
    return HistoryEntry{std::move(when), "ANNA", exercise, speed, 0, 100, "", "", {}};
}

TEST(NeedsHelp, EachRuleAtItsLimitAndTheFirstThatHolds) {
    // The defaults mark a seat at two results below target, but only above 10 errors per 100 or
    // above 3 idle minutes: the first limit counts when reached, the other two when passed.
    const HelpLimits defaults;
    HelpLimits strict;
    strict.below_target_times = 1;
    strict.errors_per_100 = 2;
    strict.idle_minutes = 1;
    struct Case {
        const char* name;
        SeatFacts facts;
        HelpLimits limits;
        std::optional<NeedsHelp> expected;
    };
    const BelowTarget twice{9, 2}, once{9, 1};
    // Facts are given in order: in an exercise or not, idle minutes, recent errors, recent
    // characters, exercise below target. Errors are judged as a rate, so 6 in 60 is 10 per 100 and
    // stays unmarked, while 11 in 100 is marked. With 0 characters there is no rate, so 4 errors
    // mark nothing even under the strict limits.
    const Case cases[] = {
        {"nothing known", {}, defaults, std::nullopt},
        {"below target twice",
         {true, 0, {}, {}, twice},
         defaults,
         NeedsHelp{HelpReason::BelowTarget, "Ex 9 below target x2"}},
        {"below target once", {true, 0, {}, {}, once}, defaults, std::nullopt},
        {"once, with a limit of once",
         {true, 0, {}, {}, once},
         strict,
         NeedsHelp{HelpReason::BelowTarget, "Ex 9 below target x1"}},
        {"10 errors per 100 is the limit", {true, 0, 6, 60, {}}, defaults, std::nullopt},
        {"11 errors per 100",
         {true, 0, 11, 100, {}},
         defaults,
         NeedsHelp{HelpReason::Errors, "11 errors per 100"}},
        {"3 per 100 over a limit of 2",
         {true, 0, 3, 100, {}},
         strict,
         NeedsHelp{HelpReason::Errors, "3 errors per 100"}},
        {"no characters yet", {true, 0, 4, 0, {}}, strict, std::nullopt},
        {"idle 3 minutes is the limit", {true, 3, {}, {}, {}}, defaults, std::nullopt},
        {"idle 4 minutes in an exercise",
         {true, 4, {}, {}, {}},
         defaults,
         NeedsHelp{HelpReason::Idle, "idle 4 min"}},
        {"idle 40 minutes at a menu", {false, 40, {}, {}, {}}, defaults, std::nullopt},
        {"idle, errors and below target: below target first",
         {true, 9, 50, 100, twice},
         defaults,
         NeedsHelp{HelpReason::BelowTarget, "Ex 9 below target x2"}},
        {"idle and errors: errors first",
         {true, 9, 50, 100, {}},
         defaults,
         NeedsHelp{HelpReason::Errors, "50 errors per 100"}},
    };
    // The comparison covers the reason and its text, so a change of wording in the help column
    // fails here too.
    for (const Case& c : cases) EXPECT_EQ(needs_help(c.facts, c.limits), c.expected) << c.name;
}

TEST(NeedsHelp, TheExerciseEndedBelowTargetMostOftenToday) {
    // Exercise 9's target is 20, exercise 1's 15; practice has none.
    const std::vector<HistoryEntry> results = {
        result("2026-03-01T10:00:00+01:00", 9, 10),  // yesterday
        result("2026-03-02T09:00:00+01:00", 9, 19),
        result("2026-03-02T09:10:00+01:00", 9, 20),  // at target: not below
        result("2026-03-02T09:20:00+01:00", 1, 5),
        result("2026-03-02T09:30:00+01:00", 9, 12),
        result("2026-03-02T09:40:00+01:00", 0, 1),  // a practice drill
    };
    // Exercise 9 counts twice, for 19 and 12 against 20, and beats exercise 1 with its single 5
    // against 15.
    EXPECT_EQ(most_below_target(results, "2026-03-02"), (BelowTarget{9, 2}));
    EXPECT_EQ(most_below_target(results, "2026-03-01"), (BelowTarget{9, 1}));
    EXPECT_EQ(most_below_target(results, "2026-03-03"), std::nullopt);
    // A target of 0 keeps practice out of the count, since no speed falls below it.
    EXPECT_EQ(exercise_target_speed(0), 0);
    EXPECT_EQ(exercise_target_speed(7), 20);
    EXPECT_EQ(exercise_target_speed(49), 25);
}

TEST(NeedsHelp, TheLimitsAreClassSettingsWithTheirDefaultsWhenAbsent) {
    EXPECT_EQ(parse_class_options("").help, HelpLimits{});
    const ClassOptions set =
        parse_class_options("help-idle=5\r\nhelp-errors = 7\r\nhelp-below-target=3\r\n");
    // The fields run below-target, errors, idle, the reverse of the order in the text above.
    EXPECT_EQ(set.help, (HelpLimits{3, 7, 5}));
    // What is no whole number from 1 to 99 leaves the default.
    for (const char* bad : {"help-idle=0", "help-idle=100", "help-idle=x", "help-idle=-2",
                            "help-idle=", "help-idle=3.5"}) {
        // All three limits are compared, so a bad idle value must not disturb the other two
        // either.
        EXPECT_EQ(parse_class_options(bad).help, HelpLimits{}) << bad;
        EXPECT_TRUE(check_class_option(bad).has_value()) << bad;
    }
    // Both ends of the range are accepted; an empty result means no complaint.
    EXPECT_EQ(check_class_option("help-idle=99"), std::nullopt);
    EXPECT_EQ(check_class_option("help-errors=1"), std::nullopt);
}

}  // namespace
}  // namespace clv
