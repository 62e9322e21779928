// SPDX-License-Identifier: MIT
// The screen model: numbers, writing, line ends, scrolling, tabs and zones.
#include "machine/screen.h"

#include <gtest/gtest.h>

#include "machine/failure.h"

namespace clv {
namespace {

TEST(NumberFormat, SignDigitsAndNoTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, " 0"},
        {18.5, " 18.5"},
        {20.25, " 20.25"},
        {-3, "-3"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {1234567, " 1234567"},
        {30000, " 30000"},
        {2.0 / 3, " .6666667"},
        {18.0, " 18"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_number(c.value), c.text) << c.value;
    EXPECT_EQ(plain_number(30000), "30000");
    EXPECT_EQ(plain_number(-1.5), "-1.5");
}

TEST(Screen, PrintNumberAddsOneTrailingBlank) {
    Screen s;
    s.locate(3, 10);
    s.print("Average typing speed was", End::Stay);
    s.print_number(18.5);
    s.print("words per minute.", End::Stay);
    EXPECT_EQ(s.text(3, 10, 47), "Average typing speed was 18.5 words per minute.");
}

TEST(Screen, WritingStaysOrEndsTheLine) {
    Screen s;
    s.locate(5, 79);
    s.print("ab", End::Stay);  // fills the row; the cursor waits at its end
    EXPECT_EQ(s.row(), 5);
    EXPECT_EQ(s.text(5, 79, 2), "ab");
    s.print("c", End::Stay);  // wraps before the third character
    EXPECT_EQ(s.text(6, 1, 1), "c");
    EXPECT_EQ(s.row(), 6);
    EXPECT_EQ(s.col(), 2);
    s.print("d");
    EXPECT_EQ(s.row(), 7);
    EXPECT_EQ(s.col(), 1);
}

TEST(Screen, FullRowThenLineEndMovesDownOnce) {
    Screen s;
    s.locate(2, 1);
    s.print(std::string(80, 'x'));
    EXPECT_EQ(s.row(), 3);
    EXPECT_EQ(s.col(), 1);
}

TEST(Screen, BottomRowLastColumnDoesNotScrollUntilMoreIsWritten) {
    Screen s;
    s.locate(1, 1);
    s.print("top", End::Stay);
    s.locate(25, 80);
    s.print("z", End::Stay);
    EXPECT_EQ(s.text(1, 1, 3), "top");
    EXPECT_EQ(s.text(25, 80, 1), "z");
}

TEST(Screen, ScrollsAtTheBottom) {
    Screen s;
    s.locate(1, 1);
    s.print("first");
    s.locate(25, 1);
    s.print("last");
    EXPECT_EQ(s.text(24, 1, 4), "last");
    EXPECT_EQ(s.text(1, 1, 5), std::string(5, ' '));
    EXPECT_EQ(s.row(), 25);
}

TEST(Screen, TabAndZones) {
    Screen s;
    s.locate(4, 3);
    s.print("ab", End::Stay);
    s.tab(10);
    EXPECT_EQ(s.col(), 10);
    s.print("X", End::Stay);
    s.next_zone();
    EXPECT_EQ(s.col(), 15);
    s.next_zone();
    EXPECT_EQ(s.col(), 29);
    s.locate(4, 72);
    s.next_zone();  // no zone after 71 on this row
    EXPECT_EQ(s.row(), 5);
    EXPECT_EQ(s.col(), 1);
    s.locate(6, 20);
    s.tab(5);  // behind the cursor: the next line
    EXPECT_EQ(s.row(), 7);
    EXPECT_EQ(s.col(), 5);
}

TEST(Screen, ColoursAndClear) {
    Screen s;
    s.color(0, 7);
    s.locate(10, 22);
    s.print(" Board ", End::Stay);
    EXPECT_EQ(s.cell(10, 22).fg, 0);
    EXPECT_EQ(s.cell(10, 22).bg, 7);
    s.color(23, 0);  // blinking bright white
    s.print("!", End::Stay);
    EXPECT_EQ(s.cell(10, 29).fg, 23);
    s.color(7, 0);
    s.clear();
    EXPECT_EQ(s.row(), 1);
    EXPECT_EQ(s.col(), 1);
    EXPECT_EQ(s.cell(10, 22), (Cell{' ', 7, 0}));
    EXPECT_THROW(s.color(32, 0), Failure);
    EXPECT_THROW(s.locate(26, 1), Failure);
}

TEST(Screen, MonochromeWriteIsKeptButNotShown) {
    Screen s;
    std::uint64_t before = s.version();
    s.poke_mono(0x10, 0x70);
    EXPECT_EQ(s.peek_mono(0x10), 0x70);
    EXPECT_EQ(s.version(), before);
}

TEST(Screen, DumpShowsBoxCharactersAsUnicode) {
    Screen s;
    s.locate(1, 1);
    s.print("\xDA\xC4\xBF", End::Stay);
    s.locate(2, 1);
    s.print("\x18\xDB", End::Stay);
    std::string dump = s.dump();
    EXPECT_EQ(dump.substr(0, dump.find('\n')), "┌─┐");
    EXPECT_NE(dump.find("↑█"), std::string::npos);
}

TEST(Screen, RowVersionsNameTheRowsThatChanged) {
    // The terminal redraws only the rows whose version passed the one it showed.
    Screen s;
    const std::uint64_t shown = s.version();
    auto changed = [&] {
        std::string rows;
        for (int r = 1; r <= Screen::rows; ++r) {
            if (s.row_version(r) > shown) rows += std::to_string(r) + " ";
        }
        return rows;
    };
    s.locate(3, 80);
    s.set_cursor(Cursor::Hidden);
    EXPECT_EQ(changed(), "");  // the cursor alone redraws no row
    s.print("ab", End::Stay);  // wraps from row 3 onto row 4
    s.set_cell(9, 1, Cell{'x', 7, 0});
    EXPECT_EQ(changed(), "3 4 9 ");
    EXPECT_EQ(s.row_cells(4)[0].ch, 'b');

    Screen other;
    other.locate(25, 1);
    other.print("scrolls");  // the line end at the bottom scrolls every row
    for (int r = 1; r <= Screen::rows; ++r) EXPECT_GT(other.row_version(r), shown) << r;

    Screen older;  // a screen assigned to this one changes every row of it
    const std::uint64_t before = s.version();
    s = older;
    for (int r = 1; r <= Screen::rows; ++r) EXPECT_GT(s.row_version(r), before) << r;
}

}  // namespace
}  // namespace clv
