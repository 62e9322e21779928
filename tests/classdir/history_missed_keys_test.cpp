// SPDX-License-Identifier: MIT
// The history's missed keys: counted and ordered as the field holds them,
// written as one spreadsheet field, read back from new lines, and absent from
// the eight-field lines written before.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "classdir/history.h"

namespace clv {
namespace {

TEST(HistoryMissedKeys, CountedMostMissedFirstThenByKeyCode) {
    // "q" three times, "z" twice, a comma and a blank once each, and CP437 a
    // box corner (218) and an accented letter (130) once each.
    const MissedKeys missed = count_missed_keys("qz, q\xDAq\x82z");
    EXPECT_EQ(missed, (MissedKeys{{'q', 3}, {'z', 2}, {' ', 1}, {',', 1}, {130, 1}, {218, 1}}));
    EXPECT_EQ(format_missed_keys(missed), "q*3 z*2 %20*1 %2C*1 %82*1 %DA*1");
    EXPECT_EQ(format_missed_keys(count_missed_keys("")), "");
    // Whatever order it is given in, the field is written in its own.
    EXPECT_EQ(format_missed_keys({{'%', 1}, {'A', 1}, {'a', 1}, {'0', 4}, {'*', 1}}),
              "0*4 %25*1 %2A*1 A*1 a*1");
}

TEST(HistoryMissedKeys, TheFieldReadsBackAndWhatIsNotOneIsRefused) {
    EXPECT_EQ(parse_missed_keys(""), MissedKeys{});
    EXPECT_EQ(parse_missed_keys("q*3 z*2 %2C*1 %20*1"),
              (MissedKeys{{'q', 3}, {'z', 2}, {' ', 1}, {',', 1}}));
    EXPECT_EQ(parse_missed_keys("%20*1 q*12"), (MissedKeys{{'q', 12}, {' ', 1}}));
    const char* bad[] = {
        "q",         // no count
        "q*",        // an empty count
        "q*0",       // nothing missed is no pair
        "q*-2",      // a count below 1
        "q*2x",      // not a number
        "q*1 q*2",   // a key twice
        "%61*1",     // a letter written as a code
        "%2c*1",     // lower-case hex
        "%2*1",      // one hex digit
        ",*1",       // a key other than a letter or digit as itself
        "q*1  z*1",  // two blanks
        " q*1",      // a leading blank
        "q*1 ",      // a trailing blank
        "qz*1",      // two keys in one pair
        "=SUM(A1)",  // a formula
    };
    for (const char* field : bad) EXPECT_EQ(parse_missed_keys(field), std::nullopt) << field;
}

TEST(HistoryMissedKeys, NewLinesEndInTheFieldAndOldLinesReadWithout) {
    const HistoryEntry missed{"2026-03-02T10:15:00+01:00",
                              "ANNA",
                              9,
                              18,
                              7,
                              312,
                              "anna",
                              "seat7",
                              MissedKeys{{'q', 3}, {'z', 2}, {',', 1}, {' ', 1}}};
    const std::string line =
        "2026-03-02T10:15:00+01:00,ANNA,9,18,7,312,anna,seat7,q*3 z*2 %20*1 %2C*1\r\n";
    EXPECT_EQ(format_history_line(missed), line);
    HistoryEntry none = missed;
    none.missed.clear();
    EXPECT_EQ(format_history_line(none),
              "2026-03-02T10:15:00+01:00,ANNA,9,18,7,312,anna,seat7,\r\n");

    const std::string old_line = "2026-03-01T09:00:00+01:00,ANNA,9,15,2,312,anna,seat7\r\n";
    const std::vector<HistoryEntry> read =
        parse_history(old_line + line + format_history_line(none) +
                      "2026-03-02T10:15:00+01:00,ANNA,9,18,7,312,anna,seat7,q*3 q*1\r\n" +
                      "2026-03-02T10:15:00+01:00,ANNA,9,18,7,312,anna,seat7,q*3,\r\n");
    ASSERT_EQ(read.size(), 3U);  // a damaged field, or a tenth field, is no line
    EXPECT_EQ(read[0].speed, 15);
    EXPECT_TRUE(read[0].missed.empty());
    EXPECT_EQ(read[1].missed, (MissedKeys{{'q', 3}, {'z', 2}, {' ', 1}, {',', 1}}));
    EXPECT_EQ(read[2], none);
}

TEST(HistoryMissedKeys, APracticeDrillIsExerciseZero) {
    EXPECT_TRUE(is_practice(0));
    EXPECT_FALSE(is_practice(1));
    EXPECT_FALSE(is_practice(49));
    const HistoryEntry practice{"2026-03-02T10:15:00Z", "ANNA", 0, 21, 1, 40, "", "",
                                MissedKeys{{'k', 1}}};
    const std::vector<HistoryEntry> read = parse_history(format_history_line(practice));
    ASSERT_EQ(read.size(), 1U);
    EXPECT_EQ(read[0], practice);
    EXPECT_TRUE(is_practice(read[0].exercise));
}

}  // namespace
}  // namespace clv
