// SPDX-License-Identifier: MIT
// The in-place line entry: typing over, moving, deleting and inserting over the
// text a row shows, and Enter taking the row from the entry's start to the cursor.
#include "machine/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/keys.h"
#include "machine/screen.h"

namespace {

using namespace clv;

// Feeds lists of keys to a LineEditor and compares the result of each press, the text entered and
// the cells left in the row. The last two tests do the same on a Screen through edit_in_place,
// which asks a callback for each key. keys_of turns plain text into one-character keys, and
// operator+ joins such lists with special keys into a script.
std::vector<Key> keys_of(std::string_view text) {
    std::vector<Key> out;
    for (char c : text) out.emplace_back(1, c);
    return out;
}

// The left list is taken by value, so the caller's list stays as it was. Braces alone cannot stand
// beside +, which is why the scripts spell out std::vector<Key>{...}.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LineEditor, KeysEditTheRowInPlace) {
    struct Case {
        const char* name;
        std::string start;  // the row's cells from the entry on (padded to 20)
        // Enter is left out here; the loop below presses it after the last key.
        std::vector<Key> keys;
        std::string entered;
        std::string cells;  // trailing blanks aside
    };
    using namespace clv::keys;
    const std::vector<Case> cases = {
        {"Enter at once takes nothing", "old text", {}, "", "old text"},
        {"typing over", "old text", keys_of("new"), "new", "new text"},
        {"End goes after the last character", "old text", {end}, "old text", "old text"},
        {"Home back to the start", "old text", keys_of("xy") + std::vector<Key>{home}, "",
         "xyd text"},
        {"Right and Left move", "abc", {right, right, left}, "a", "abc"},
        {"Left stops at the start", "abc", {left, left, right}, "a", "abc"},
        {"Delete pulls the rest in", "abcd", {right, del, end}, "acd", "acd"},
        {"Backspace removes the character before",
         "abcd",
         {right, right, backspace, end},
         "acd",
         "acd"},
        {"Backspace at the start does nothing", "abc", {backspace, end}, "abc", "abc"},
        {"Insert pushes the rest on", "acd", std::vector<Key>{right, insert} + keys_of("b"), "ab",
         "abcd"},
        {"Insert twice types over again", "acd",
         std::vector<Key>{right, insert, insert} + keys_of("b"), "ab", "abd"},
        {"End on an empty row stays at the start", "", {end}, "", ""},
        {"two words with a blank", "", keys_of("two words"), "two words", "two words"},
        {"control and unknown keys are ignored",
         "ab",
         {"\x01", tab, up, page_down, "\x7f", esc},
         "",
         "ab"},
    };
    for (const Case& c : cases) {
        // A start longer than 20 characters would make the unsigned subtraction wrap to a huge
        // count.
        std::string padded = c.start + std::string(20 - c.start.size(), ' ');
        LineEditor editor(padded);
        for (const Key& k : c.keys) EXPECT_EQ(editor.press(k), LineEditor::Result::Editing);
        EXPECT_EQ(editor.press(enter), LineEditor::Result::Entered) << c.name;
        EXPECT_EQ(editor.entered(), c.entered) << c.name;
        std::string cells = editor.cells();
        EXPECT_EQ(cells.size(), 20u) << c.name;
        // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole string is
        // erased, as the empty-row case expects.
        cells.erase(cells.find_last_not_of(' ') + 1);
        EXPECT_EQ(cells, c.cells) << c.name;
    }
}

// With five cells, a to d fill the first four and the cursor rests on the fifth, index 4. That
// cell takes no character, typed over or inserted, so the entry is at most four long.
TEST(LineEditor, TheCursorStaysOnTheRowsLastCellWhereCharactersAreRefused) {
    LineEditor editor(std::string(5, ' '));
    for (const Key& k : keys_of("abcd")) EXPECT_EQ(editor.press(k), LineEditor::Result::Editing);
    for (const Key& k : keys_of("efg")) EXPECT_EQ(editor.press(k), LineEditor::Result::Refused);
    EXPECT_EQ(editor.cursor(), 4);
    EXPECT_EQ(editor.cells(), "abcd ");
    EXPECT_EQ(editor.entered(), "abcd");
    editor.press(keys::insert);
    EXPECT_EQ(editor.press("z"), LineEditor::Result::Refused);
    EXPECT_EQ(editor.cells(), "abcd ");
    // Inserting at the start pushes the row's last cell off its end.
    editor.press(keys::home);
    // Insert is still on from before Home, so Q pushes "abcd " one cell to the right and the final
    // blank drops off.
    editor.press("Q");
    EXPECT_EQ(editor.cells(), "Qabcd");
}

TEST(LineEditor, OnTheScreenEnterTakesColumnOneToTheCursor) {
    Screen screen;
    screen.locate(7, 1);
    screen.print("Welcome to the exam   ", End::Stay);
    screen.print("row 8 stays", End::Stay);
    screen.locate(8, 1);
    screen.print("row 8 stays", End::Stay);
    screen.locate(7, 1);
    std::vector<Key> script =
        keys_of("Hello") + std::vector<Key>{keys::end, keys::backspace, keys::home, keys::insert};
    // After Hello the row's text is 33 characters long. End and Backspace take off the last s,
    // leaving 32, and the inserted > makes 33 again, so Enter is pressed with the cursor in column
    // 34.
    script = script + keys_of(">") + std::vector<Key>{keys::end, keys::enter};
    std::size_t next = 0;
    // at() throws if a key is asked for after Enter, and the check of next below catches an entry
    // that ends too early.
    std::string taken = edit_in_place(screen, [&] { return script.at(next++); });
    EXPECT_EQ(next, script.size());
    EXPECT_EQ(taken, ">Hellome to the exam   row 8 stay");
    EXPECT_EQ(screen.text(7, 1, static_cast<int>(taken.size())), taken);
    EXPECT_EQ(screen.col(), static_cast<int>(taken.size()) + 1);
    EXPECT_EQ(screen.text(8, 1, 11), "row 8 stays");
}

TEST(LineEditor, AFullRowGivesAtMostSeventyNineCharacters) {
    Screen screen;
    screen.locate(7, 1);
    std::vector<Key> script = keys_of(std::string(85, 'w'));
    script.push_back(keys::enter);
    std::size_t next = 0;
    int refused = 0;
    std::string taken = edit_in_place(
        screen, [&] { return script.at(next++); }, [&] { ++refused; });
    // Of 85 keys, 79 land in columns 1 to 79 and the other 6 each call the second callback.
    EXPECT_EQ(taken, std::string(79, 'w'));
    // The keys past column 79 are refused, and column 80 shows none of them.
    EXPECT_EQ(refused, 6);
    EXPECT_EQ(screen.text(7, 80, 1), " ");
}

}  // namespace
