// SPDX-License-Identifier: MIT
// The golden-screen helper itself: the file form of a screen, and the diff it
// prints when one cell has moved.
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/video.h"

namespace clv::test {
namespace {

Screen sample() {
    Screen s;
    show(s, 5, 10, "Esc", Video::Reverse);
    show(s, 5, 13, " to back up.");
    s.set_cell(25, 80, Cell{219, 7, 0});
    return s;
}

TEST(GoldenScreen, FileFormHoldsEveryCellAndItsVideo) {
    Screen s = sample();
    s.set_cell(1, 1, Cell{'x', 12, 0});  // a colour no video names
    const std::string text = golden_text(s);
    EXPECT_EQ(text.find("clavitor screen 80x25\ntext\n 1|x"), 0u);
    EXPECT_NE(text.find("\n 5|         Esc to back up." + std::string(56, ' ') + "|\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n25|" + std::string(79, ' ') + "\xE2\x96\x88|\n"), std::string::npos);
    EXPECT_NE(text.find("\n 5|" + std::string(9, '.') + "rrr" + std::string(68, '.') + "|\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n 1|A" + std::string(79, '.') + "|\n"), std::string::npos);
    EXPECT_NE(text.find("\nlegend\nA fg 12 bg 0\n"), std::string::npos);
    EXPECT_EQ(golden_diff(text, golden_text(s)), "");
}

TEST(GoldenScreen, DiffOfAMovedCellNamesItsRowsAndColumns) {
    const std::string expected = golden_text(sample());
    Screen moved = sample();
    // The "E" of "Esc" one column to the right, in its reverse video.
    moved.set_cell(5, 10, Cell{' ', 7, 0});
    moved.set_cell(5, 11, Cell{'E', 0, 7});
    const std::string diff = golden_diff(expected, golden_text(moved));
    SCOPED_TRACE(diff);
    EXPECT_EQ(diff.find("--- expected (golden file)\n+++ actual (screen)\n@@ -"), 0u);
    const std::size_t removed = diff.find("\n- 5|         Esc to back up.");
    const std::size_t added = diff.find("\n+ 5|          Ec to back up.");
    ASSERT_NE(removed, std::string::npos);
    ASSERT_NE(added, std::string::npos);
    EXPECT_LT(removed, added);
    EXPECT_NE(diff.find("\n- 5|.........rrr...."), std::string::npos);
    EXPECT_NE(diff.find("\n+ 5|..........rr...."), std::string::npos);
    // Unchanged rows appear only as context next to the change.
    EXPECT_NE(diff.find("\n  4|"), std::string::npos);
    EXPECT_EQ(diff.find("\n 12|"), std::string::npos);
    EXPECT_NE(diff.find("row 5, column 10: expected 'E' video 'r', got ' ' video '.'\n"),
              std::string::npos);
    EXPECT_NE(diff.find("row 5, column 11: expected 's' video 'r', got 'E' video 'r'\n"),
              std::string::npos);
    EXPECT_EQ(diff.find("row 5, column 12"), std::string::npos);  // "c" stayed where it was
}

TEST(GoldenScreen, MissingFileFailsWithHowToWriteIt) {
    ::testing::AssertionResult result = matches_golden(sample(), "core/golden/no_such_file.txt");
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("CLAVITOR_UPDATE_GOLDEN=1"), std::string::npos);
}

}  // namespace
}  // namespace clv::test
