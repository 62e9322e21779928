// SPDX-License-Identifier: MIT
// The page's "Needs help" from the class history: the board's rules on each
// student's last day of typing, with the class's own limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export_register.h"

namespace clv {
namespace {

// Builds a history line with its last two text fields empty, as these tests do not use them. An
// empty when makes the result undated.
HistoryEntry result(const char* when, const char* student, int exercise, int speed, int errors,
                    std::optional<int> characters = 300) {
    return {when, student, exercise, speed, errors, characters, "", ""};
}

TEST(ExportHelp, EachStudentIsJudgedOnTheLastDayTheyTyped) {
    // Exercise 9's target is 20 words a minute.
    struct Case {
        const char* what;
        std::vector<HistoryEntry> history;
        HelpLimits limits;
        std::vector<std::string> reasons;  // "STUDENT: reason"
    };
    // The first two cases have the same speeds, 12 and 14 against a target of 20, and differ only
    // in the day: two misses in one day give a reason, one on each of two days gives none. BERT is
    // above target at 25, so only his errors count: 40 in 300 characters is 13.3 per 100, shown as
    // 13.
    const std::vector<Case> cases = {
        {"twice below target on the last day",
         {result("2026-03-02T09:00:00+01:00", "ANNA", 9, 12, 0),
          result("2026-03-02T09:20:00+01:00", "ANNA", 9, 14, 0)},
         {},
         {"ANNA: Ex 9 below target x2 (2026-03-02)"}},
        {"below target on two days, once each",
         {result("2026-03-01T09:00:00+01:00", "ANNA", 9, 12, 0),
          result("2026-03-02T09:00:00+01:00", "ANNA", 9, 14, 0)},
         {},
         {}},
        {"the class's own limit of three",
         {result("2026-03-02T09:00:00+01:00", "ANNA", 9, 12, 0),
          result("2026-03-02T09:20:00+01:00", "ANNA", 9, 14, 0)},
         {.below_target_times = 3},
         {}},
        {"more errors per 100 characters than the limit in the last result",
         {result("2026-03-02T09:00:00+01:00", "BERT", 9, 25, 40, 300)},
         {},
         {"BERT: 13 errors per 100 (2026-03-02)"}},
        {"an undated result says no day",
         {result("", "CARL", 9, 10, 90, 300), result("", "CARL", 9, 10, 90, 300)},
         {},
         {}},
        {"a practice drill has no target",
         {result("2026-03-02T09:00:00+01:00", "DORA", 0, 5, 0),
          result("2026-03-02T09:10:00+01:00", "DORA", 0, 5, 0)},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The register table and titles stay empty, so every reason has to come from the history
        // and the limits.
        ClassRecords records;
        records.name = "room12";
        records.history = c.history;
        records.help = c.limits;
        std::vector<std::string> reasons;
        for (const PageHelp& h : page_help({records}))
            reasons.push_back(h.student + ": " + h.reason);
        // Comparing whole lists means that an unexpected extra reason fails as surely as a missing
        // one.
        EXPECT_EQ(reasons, c.reasons);
    }
}

}  // namespace
}  // namespace clv
