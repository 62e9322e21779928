// SPDX-License-Identifier: MIT
// The lesson's rules without a screen: phrase rotation, the verdict on a key
// and the missed list when its room runs out.
#include "lessons/lesson_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace lessons_test {
namespace {

using clv::lessons::judge;
using clv::lessons::LessonKey;
using clv::lessons::MissedList;
using clv::lessons::Phrases;
using clv::lessons::Verdict;

LessonKey key(char k, int code) { return LessonKey{std::string(1, k), {}, code}; }

TEST(LessonRules, PhrasesRotateOneToFiveAndAroundIndependently) {
    Phrases p;
    const char* praise[] = {
        "Yes!", "You're right!", "Great!", "Yes, right again!", "Right!  Keep it up!",
        "Yes!", "You're right!"};
    EXPECT_EQ(p.next_rebuke(), "No, wrong key.");
    for (const char* want : praise) EXPECT_EQ(p.next_praise(), want);
    const char* rebuke[] = {"No, that's not it.", "Wrong key.", "No, but keep trying!",
                            "No, wrong key", "No, wrong key."};
    for (const char* want : rebuke) EXPECT_EQ(p.next_rebuke(), want);
    EXPECT_EQ(p.praise_index(), 2);
    EXPECT_EQ(p.rebuke_index(), 1);
}

TEST(LessonRules, Verdicts) {
    const LessonKey upper{"A", "a", 49};
    const LessonKey semicolon{";", {}, 70};
    struct Case {
        const LessonKey& asked;
        std::string typed;
        Verdict want;
    };
    const Case cases[] = {
        {upper, "A", Verdict::Right},
        {upper, "a", Verdict::Partner},
        {upper, "s", Verdict::Wrong},
        {semicolon, ";", Verdict::Right},
        {semicolon, ":", Verdict::Wrong},
        {semicolon, "", Verdict::Wrong},
        {upper, std::string("\0K", 2), Verdict::Wrong},
    };
    for (const Case& c : cases) EXPECT_EQ(judge(c.asked, c.typed), c.want) << c.typed;
}

TEST(LessonRules, TheMissedListKeepsEveryMissInOrderWhileThereIsRoom) {
    MissedList list;
    for (int i = 0; i < 72; ++i) list.add(key(static_cast<char>('A' + i % 24), i % 24 + 1));
    ASSERT_EQ(list.entries().size(), 72u);
    EXPECT_EQ(list.entries()[0], key('A', 1));
    EXPECT_EQ(list.entries()[71], key('X', 24));
}

// A first pass of 34 keys each missed three times makes 102 misses: the list
// keeps 72, and every key missed in the pass is among them.
TEST(LessonRules, AFullMissedListStillHoldsEveryKeyMissed) {
    MissedList list;
    for (int entry = 0; entry < 34; ++entry) {
        for (int miss = 0; miss < 3; ++miss)
            list.add(key(static_cast<char>('!' + entry), entry + 1));
    }
    const auto& kept = list.entries();
    ASSERT_EQ(kept.size(), 72u);
    for (int entry = 0; entry < 34; ++entry) {
        EXPECT_GE(
            std::count(kept.begin(), kept.end(), key(static_cast<char>('!' + entry), entry + 1)), 1)
            << entry;
    }
    // The first 24 keys' misses fitted and stay in their order at the front.
    EXPECT_EQ(kept[0], key('!', 1));
    EXPECT_EQ(kept[1], key('!', 1));
    EXPECT_EQ(kept[2], key('!', 1));

    // A miss of a key already listed is dropped when the list is full.
    MissedList full = list;
    full.add(key('!', 1));
    EXPECT_EQ(full.entries(), kept);
}

}  // namespace
}  // namespace lessons_test
