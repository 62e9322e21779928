// SPDX-License-Identifier: MIT
// Restore: the reference copy put back after two confirmations.
#include <gtest/gtest.h>

#include "exams_fixture.h"

namespace {

using namespace exams_test;

TEST(Restore, AnythingButYesTwiceLeavesTheFileAlone) {
    // The answers cover a no at the second question, a no at the first, and Esc at the second.
    for (std::string_view answers : {"yn", "n", "y\x1b"}) {
        Exams e;
        e.sim.put_file("USEREXAM", numbered_lines("mine", 24));
        e.run(std::string(to_exams) + "o" + std::string(answers));
        EXPECT_EQ(e.at(18, 15, 37), "OK, we'll leave the Exams file alone.") << answers;
        // Counting writes catches a rewrite with the same bytes, which comparing the contents
        // would miss.
        EXPECT_EQ(e.sim.files().writes_of("USEREXAM"), 0) << answers;
        EXPECT_EQ(e.sim.file("USEREXAM"), numbered_lines("mine", 24));
    }
}

TEST(Restore, TheReferenceCopysFirstLinesReplaceTheWorkingFile) {
    Exams e;
    std::string copy;
    // The copy has ten lines more than the 50 the word file takes, so restoring it whole would
    // fail the comparison; the two blanks ending each line show whether lines are trimmed on the
    // way.
    for (int n = 1; n <= 60; ++n) copy += "ref word " + std::to_string(n) + "  \r\n";
    e.sim.put_file("USERWORD.BAC", copy);
    e.sim.put_file("USERWORD", numbered_lines("mine", 50));
    e.run(std::string(to_words) + "oyY");
    EXPECT_EQ(e.at(8, 15, 48), "The Oops option inserts the original Word Zinger");
    EXPECT_EQ(e.at(12, 15, 18), "Are you sure  Y/N?");
    EXPECT_EQ(e.at(17, 15, 37), "Original Word Zinger file re-created!");
    std::vector<std::string> want;
    for (int n = 1; n <= 50; ++n) want.push_back("ref word " + std::to_string(n) + "  ");
    EXPECT_EQ(e.lines("USERWORD"), want);  // trailing blanks kept

    // Look at then lists the restored words.
    Exams after;
    after.sim.put_file("USERWORD.BAC", copy);
    after.run(std::string(to_words) + "oyy ln");
    // The line in the file ends in two blanks; the row read back from the screen has none.
    EXPECT_EQ(after.row(2), "ref word 1");
}

TEST(Restore, TheExamComesBackFromItsCopy) {
    Exams e;
    e.sim.put_file("USEREXAM", numbered_lines("mine", 24));
    e.sim.put_file("USEREXAM.BAC", numbered_lines("original", 30));
    e.run(std::string(to_exams) + "oyy");
    EXPECT_EQ(e.lines("USEREXAM"), crlf_lines(numbered_lines("original", 24)));
}

}  // namespace
