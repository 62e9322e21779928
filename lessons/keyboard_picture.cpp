// SPDX-License-Identifier: MIT
// The main keyboard picture: rows of characters every fifth column, hyphen rows
// between them, the special keys in reverse video and the frame drawn last.
#include "lessons/keyboard_picture.h"

#include <string>
#include <string_view>

#include "kit/box.h"
#include "lessons/text.h"
#include "machine/failure.h"
#include "machine/screen.h"

namespace clv::lessons {

namespace {

// The characters of codes 1-94 in code order; code 59 stands for the double quote.
constexpr std::string_view position_string =
    "!@#$%^&*()_+1234567890-=QWERTYUIOP{}qwertyuiop[]ASDFGHJKL:\"~asdfghjkl;'`|ZXCVBNM<>?"
    "\\zxcvbnm,./";
// position_char indexes by code - 1, so the length has to match last_position_code. A character
// added or lost would also shift every code after it.
static_assert(position_string.size() == 94);

// One run of codes along a picture row, reaching up to the code before the next entry's
// first_code.
struct CodeRow {
    int first_code;
    int row;
    int col_offset;  // first column = 5 * (code - first_code + 1) + offset
};

// Kept in ascending order of first_code, which the search in position_place relies on.
constexpr CodeRow code_rows[] = {
    {1, 2, 3}, {13, 3, 3}, {25, 5, 4}, {37, 6, 4}, {49, 8, 5}, {61, 9, 5}, {73, 11, 1}, {84, 12, 1},
};

// Both lookups call this first: code 0 would otherwise turn into a huge index, and code 95 would
// read past the string.
void check_code(int code) {
    if (code < first_position_code || code > last_position_code) {
        throw Failure(fail::illegal_call, "position code " + std::to_string(code));
    }
}

// `chars` at every fifth column from `col`.
void every_fifth(Screen& screen, int row, int col, std::string_view chars) {
    for (char c : chars) {
        show(screen, row, col, std::string_view(&c, 1));
        col += 5;
    }
}

// Each pair takes two columns, so 36 pairs fill columns 1 to 72 and 35 end at column 70.
void hyphen_row(Screen& screen, int row, int pairs) {
    std::string text;
    for (int i = 0; i < pairs; ++i) text += " -";
    show(screen, row, 1, text);
}

}  // namespace

std::uint8_t position_char(int code) {
    check_code(code);
    return static_cast<std::uint8_t>(position_string[static_cast<std::size_t>(code - 1)]);
}

// The last row whose first_code is not above the code wins. Code 92, the comma, falls in the row
// starting at 84: row 12, column 5 * 9 + 1 = 46, with the character itself drawn at column 47.
KeyPlace position_place(int code) {
    check_code(code);
    const CodeRow* found = &code_rows[0];
    for (const CodeRow& r : code_rows) {
        if (code >= r.first_code) found = &r;
    }
    return KeyPlace{found->row, 5 * (code - found->first_code + 1) + found->col_offset};
}

// The three ranges are q to p, a to l and z to m. Symbols on the same rows, such as 47 for the
// left bracket, stay outside because the picture does draw them.
bool is_lower_case_code(int code) {
    return (code >= 37 && code <= 46) || (code >= 61 && code <= 69) || (code >= 85 && code <= 91);
}

void draw_keyboard_picture(Screen& screen) {
    screen.color(7, 0);
    screen.clear();
    every_fifth(screen, 2, 9, "!@#$%^&*()_+");
    every_fifth(screen, 3, 9, "1234567890-=");
    hyphen_row(screen, 4, 36);
    every_fifth(screen, 5, 10, "QWERTYUIOP{}");
    // Rows 6, 9 and 12 get only their symbols; the columns of the lower-case letters stay blank.
    show(screen, 6, 60, "[");
    show(screen, 6, 65, "]");
    hyphen_row(screen, 7, 35);
    every_fifth(screen, 8, 11, "ASDFGHJKL:\"~");
    every_fifth(screen, 9, 56, ";'`");
    hyphen_row(screen, 10, 36);
    show(screen, 11, 7, "|");
    every_fifth(screen, 11, 12, "ZXCVBNM<>?");
    show(screen, 12, 7, "\\");
    every_fifth(screen, 12, 47, ",./");
    hyphen_row(screen, 13, 36);

    show(screen, 3, 2, "Esc", Video::Reverse);
    show(screen, 3, 67, "\x11\xc4\xc4", Video::Reverse);
    show(screen, 5, 4, "\x1b", Video::Reverse);
    show(screen, 6, 4, "\x1a", Video::Reverse);
    show(screen, 8, 3, "Ctrl", Video::Reverse);
    show(screen, 11, 3, "\x18", Video::Reverse);
    show(screen, 11, 65, "\x18", Video::Reverse);
    show(screen, 7, 69, "\x11\xc4\xc4\xd9", Video::Reverse);
    show(screen, 14, 2, "Alt", Video::Reverse);
    show(screen, 14, 12, std::string(12, ' ') + "<<<   SPACE BAR   >>>" + std::string(12, ' '),
         Video::Reverse);

    show(screen, 11, 69, "PrtSc");
    show(screen, 12, 69, "*    ");
    show(screen, 14, 63, "Caps");
    show(screen, 15, 63, "Lock");

    // The hyphen rows write a blank in column 1, where the left side of the frame runs, so drawing
    // them later would break it.
    frame(screen, 1, 1, 16, 74);
    screen.color(7, 0);
}

void show_key_highlight(Screen& screen, int code) {
    const KeyPlace at = position_place(code);
    const char cells[] = {'\xdb', static_cast<char>(position_char(code)), '\xdb'};
    show(screen, at.row, at.col, std::string_view(cells, 3), Video::BlinkReverse);
}

void remove_key_highlight(Screen& screen, int code) {
    const KeyPlace at = position_place(code);
    // Taking the highlight off code 25 puts the Q back, while code 37, the q, goes back to a
    // blank.
    const char middle = is_lower_case_code(code) ? ' ' : static_cast<char>(position_char(code));
    const char cells[] = {' ', middle, ' '};
    show(screen, at.row, at.col, std::string_view(cells, 3));
}

// The frames overwrite parts of the hyphen row at row 10, and removing a key highlight does not
// bring those back.
void draw_shift_key_frames(Screen& screen) {
    show(screen, 11, 3, "\x18", Video::Reverse);
    show(screen, 11, 65, "\x18", Video::Reverse);
    frame(screen, 10, 2, 12, 4);
    frame(screen, 10, 64, 12, 66);
    screen.color(7, 0);
}

}  // namespace clv::lessons
