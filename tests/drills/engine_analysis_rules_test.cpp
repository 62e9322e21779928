// SPDX-License-Identifier: MIT
// The rules of the error analysis: the tally by group and the advice.
#include <gtest/gtest.h>

#include "drills/drills.h"
#include "drills/error_analysis.h"
#include "drills/state.h"
#include "sim/sim_machine.h"

namespace {

using namespace clv;
using namespace clv::drills;

// Checks how missed keys become advice: tally_errors counts them by key group, worst_group picks
// the weakest group, and find_advice turns the counts and the two key strings into a key and an
// exercise. Tables supplies the key rows and lesson keys that these calls look up. The simulated
// machine is declared before the state because the state is built from it.
struct Tables {
    SimMachine sim;
    DrillsState s{sim.machine()};
    Tables() { set_key_tables(s); }
};

TEST(EngineAnalysisRules, TallyCountsTheFirstGroupHoldingTheKeyAndTheSpaceBar) {
    Tables t;
    // Of the 12 characters, 11 land in a group: 2 + 5 + 1 + 1 + 1 + 1.
    const ErrorCounts counts = tally_errors("kkl A;'1-^ \x01", t.s.key_rows);
    ErrorCounts expected{};
    expected[0] = 2;              // the blanks
    expected[8] = 5;              // k k l ; '
    expected[5] = 1;              // A
    expected[13] = 1;             // 1
    expected[15] = 1;             // -
    expected[16] = 1;             // ^
    EXPECT_EQ(counts, expected);  // the control character is in no group
}

TEST(EngineAnalysisRules, OnlyTheFirstErrorTotalEntriesAreExamined) {
    EXPECT_EQ(examined_errors("abcdef", 3), "abc");
    EXPECT_EQ(examined_errors("ab", 5), "ab");
    EXPECT_EQ(examined_errors("ab", 0), "");
}

TEST(EngineAnalysisRules, WorstGroupPrefersTheLowerNumberOnEqualCounts) {
    ErrorCounts counts{};
    // Group 0, the space bar, has the highest count and still must not win. Groups 4 and 6 then
    // tie at 4, and the lower number is taken.
    counts[0] = 9;
    counts[6] = 4;
    counts[4] = 4;
    counts[12] = 3;
    EXPECT_EQ(worst_group(counts), 4);
}

TEST(EngineAnalysisRules, AdviceCases) {
    Tables t;
    struct Case {
        const char* name;
        int exercise;
        const char* errors;
        const char* typed;
        char key;  // 0: no advice
        int advised;
        // Errors and typed keys pair up by position. For "kklk" against "jjkj", k was missed at
        // places 1, 2 and 4, which gives "jjj"; the k typed for l is left out.
        const char* typed_for_key;
    } cases[] = {
        {"k and l in exercise 7", 7, "kklk", "jjkj", 'k', 1, "jjj"},
        {"exercise 3 gets none", 3, "kkkk", "jjjj", 0, 0, ""},
        {"two errors are too few", 9, "kk", "jj", 0, 0, ""},
        {"space bar only", 9, "     ", "xxxxx", 0, 0, ""},
        {"shifted A never advised", 9, "AAAAA", "aaaaa", 0, 0, ""},
        {"apostrophe", 9, "'''", "\";;", 0, 0, ""},
        {"grave accent", 9, "```", "111", 0, 0, ""},
        {"brackets", 9, "[[]", "ppp", 0, 0, ""},
        {"backslash", 9, "\\\\\\", "zzz", 0, 0, ""},
        {"minus", 20, "--=", "00=", '-', 18, "00"},
        {"equals", 20, "==-", "--0", '=', 18, "--"},
        {"p goes to exercise 10 not 15", 20, "ppp", "ooo", 'p', 10, "ooo"},
        {"a goes to exercise 1 not 15", 20, "aaa", "sss", 'a', 1, "sss"},
        {"first key of the group on equal counts", 20, "ttrr", "1122", 'r', 7, "22"},
        {"digit 5", 20, "5555", "4444", '5', 13, "4444"},
    };
    for (const Case& c : cases) {
        const ErrorCounts counts = tally_errors(c.errors, t.s.key_rows);
        const auto advice =
            find_advice(c.exercise, c.errors, c.typed, counts, t.s.key_rows, t.s.lesson_keys);
        // An empty result has no fields to read, so these cases end here.
        if (c.key == 0) {
            EXPECT_FALSE(advice.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(advice.has_value()) << c.name;
        EXPECT_EQ(advice->worst_key, c.key) << c.name;
        EXPECT_EQ(advice->exercise, c.advised) << c.name;
        EXPECT_EQ(advice->typed, c.typed_for_key) << c.name;
    }
}

TEST(EngineAnalysisRules, AdvisedTopicByExercise) {
    // The values are the two ends of each range: 1 to 6, 7 to 12 and 13 to 18.
    EXPECT_EQ(advised_topic(1), "Beginning Letter Keys.");
    EXPECT_EQ(advised_topic(6), "Beginning Letter Keys.");
    EXPECT_EQ(advised_topic(7), "Advanced Letter Keys.");
    EXPECT_EQ(advised_topic(12), "Advanced Letter Keys.");
    EXPECT_EQ(advised_topic(13), "Numbers & Symbols.");
    EXPECT_EQ(advised_topic(18), "Numbers & Symbols.");
}

}  // namespace
