// SPDX-License-Identifier: MIT
// The keyboard pictures cell by cell, and the key highlight of the main one.
#include "lessons/keyboard_picture.h"

#include <set>
#include <utility>

#include "lessons_fixture.h"

namespace lessons_test {
namespace {

// Checks the drawn keyboard as whole screens against golden files, then key by key through codes
// that map to a row and the leftmost of three cells. Highlights follow a fixed order: draw, copy
// the screen, highlight, remove, compare with the copy. The first test dirties the screen
// beforehand, so leftover text or colours would show up.
TEST(KeyboardPicture, MatchesTheGoldenScreen) {
    Screen screen;
    screen.color(0, 7);
    screen.print("left over", End::Stay);
    lessons::draw_keyboard_picture(screen);
    EXPECT_TRUE(clv::test::matches_golden(screen, "lessons/golden/keyboard_picture.txt"));
    EXPECT_EQ(screen.fg(), 7);
    EXPECT_EQ(screen.bg(), 0);
}

// The one Enter gets past the title's wait; the run then idles at the next wait with the keyboard
// on screen.
TEST(KeyboardPicture, KeytourDrawsItsKeyboardAsTheGoldenScreen) {
    Lessons t;
    t.sim.key(keys::enter);
    t.run("keytour");
    EXPECT_TRUE(clv::test::matches_golden(t.screen(), "lessons/golden/drawn_keyboard.txt"));
}

TEST(KeyboardPicture, HighlightsAndTheirRemoval) {
    struct Case {
        int code;
        int row;
        int first_col;
        const char* highlight;  // the three cells
        const char* removed;
    };
    // Literals are split after \xdb where the next character is a hex digit (A, d, 2), which would
    // otherwise be read as part of the escape.
    const Case cases[] = {
        {49, 8, 10,
         "\xdb"
         "A\xdb",
         " A "},  // over the drawn A
        {63, 9, 20,
         "\xdb"
         "d\xdb",
         "   "},  // under the D, on an empty row
        {70, 9, 55, "\xdb;\xdb", " ; "},
        {14, 3, 13,
         "\xdb"
         "2\xdb",
         " 2 "},
        {94, 12, 56, "\xdb/\xdb", " / "},
        {59, 8, 60, "\xdb\"\xdb", " \" "},  // the double quote
        {1, 2, 8, "\xdb!\xdb", " ! "},
        {37, 6, 9, "\xdbq\xdb", "   "},
        {83, 11, 56, "\xdb?\xdb", " ? "},
        {84, 12, 6, "\xdb\\\xdb", " \\ "},
    };
    for (const Case& c : cases) {
        Screen screen;
        lessons::draw_keyboard_picture(screen);
        const Screen before = screen;
        lessons::show_key_highlight(screen, c.code);
        EXPECT_EQ(screen.text(c.row, c.first_col, 3), c.highlight) << c.code;
        for (int col = c.first_col; col < c.first_col + 3; ++col) {
            // Foreground 16 is black with blinking, on white.
            EXPECT_EQ(screen.cell(c.row, col).fg, 16) << c.code << " column " << col;
            EXPECT_EQ(screen.cell(c.row, col).bg, 7) << c.code << " column " << col;
        }
        // The cells on either side must stay untouched, so the highlight is exactly three wide:
        // for code 49, columns 10 to 12 change, 9 and 13 do not.
        EXPECT_EQ(screen.cell(c.row, c.first_col - 1), before.cell(c.row, c.first_col - 1));
        EXPECT_EQ(screen.cell(c.row, c.first_col + 3), before.cell(c.row, c.first_col + 3));
        EXPECT_EQ(screen.fg(), 7) << c.code;
        lessons::remove_key_highlight(screen, c.code);
        EXPECT_EQ(screen.text(c.row, c.first_col, 3), c.removed) << c.code;
        for (int col = c.first_col; col < c.first_col + 3; ++col) {
            // Whole cells are compared because matching text alone would miss colours left behind.
            EXPECT_EQ(screen.cell(c.row, col), before.cell(c.row, col)) << c.code << " " << col;
        }
    }
}

TEST(KeyboardPicture, EveryCodeLandsOnItsOwnCellsInsideTheFrame) {
    std::set<std::pair<int, int>> middles;
    for (int code = 1; code <= 94; ++code) {
        const lessons::KeyPlace at = lessons::position_place(code);
        EXPECT_GE(at.col, 2) << code;
        EXPECT_LE(at.col + 2, 73) << code;
        // insert reports false for a position already taken, so two codes sharing a middle cell
        // fail here.
        EXPECT_TRUE(middles.insert({at.row, at.col + 1}).second) << code;
    }
    // Codes just outside 1 to 94 must raise a failure instead of returning a place.
    EXPECT_NE(failure_code_of([] { lessons::position_place(95); }), 0);
    EXPECT_NE(failure_code_of([] { lessons::position_place(0); }), 0);
}

}  // namespace
}  // namespace lessons_test
