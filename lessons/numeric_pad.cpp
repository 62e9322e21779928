// SPDX-License-Identifier: MIT
// The numeric pad picture: four columns of keys eight columns apart, a row of
// hyphens under each key except the lower half of the tall + and Enter, the
// Num Lock key in reverse video and the frame drawn last.
#include "lessons/numeric_pad.h"

#include <string>
#include <string_view>

#include "kit/box.h"
#include "lessons/text.h"
#include "machine/failure.h"
#include "machine/screen.h"

namespace clv::lessons {

namespace {

struct PadKey {
    char ch;
    int row;
    int col;  // of the character
};

constexpr PadKey pad_keys[pad_codes] = {
    {'/', 3, 36},  {'*', 3, 44},     {'-', 3, 52},  {'7', 6, 28},  {'8', 6, 36},  {'9', 6, 44},
    {'+', 6, 52},  {'4', 9, 28},     {'5', 9, 36},  {'6', 9, 44},  {'1', 12, 28}, {'2', 12, 36},
    {'3', 12, 44}, {'\x11', 12, 52}, {'0', 15, 28}, {'.', 15, 44},
};

const PadKey& pad_key(int code) {
    if (code < 1 || code > pad_codes) {
        throw Failure(fail::illegal_call, "pad code " + std::to_string(code));
    }
    return pad_keys[code - 1];
}

constexpr std::string_view key_edge = "-----";
constexpr int key_columns[] = {28, 36, 44, 52};

// The hyphens under the keys of one row: under each column marked '-' in `columns`.
void edges(Screen& screen, int row, std::string_view columns) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == '-') show(screen, row, key_columns[i] - 2, key_edge);
    }
}

}  // namespace

std::uint8_t pad_char(int code) { return static_cast<std::uint8_t>(pad_key(code).ch); }

PadPlace pad_place(int code) {
    const PadKey& key = pad_key(code);
    return PadPlace{key.row, key.col - 1};
}

void draw_numeric_pad(Screen& screen) {
    screen.color(7, 0);
    screen.clear();
    show(screen, 3, 27, "Num", Video::Reverse);
    show(screen, 4, 27, "Lock", Video::Reverse);
    for (int code = 1; code <= pad_codes; ++code) {
        const PadKey& key = pad_keys[code - 1];
        show(screen, key.row, key.col, std::string_view(&key.ch, 1));
    }
    show(screen, 13, 50, "Enter");
    edges(screen, 5, "----");
    edges(screen, 8, "--- ");
    edges(screen, 11, "----");
    // The wide 0 reaches under the 2; the Enter key goes down to the bottom row.
    show(screen, 14, 26, std::string(13, '-'));
    edges(screen, 14, "  - ");
    frame(screen, 1, 22, 16, 58);
    screen.color(7, 0);
}

void show_pad_highlight(Screen& screen, int code) {
    const PadPlace at = pad_place(code);
    const char cells[] = {'\xdb', static_cast<char>(pad_char(code)), '\xdb'};
    show(screen, at.row, at.col, std::string_view(cells, 3), Video::BlinkReverse);
}

void remove_pad_highlight(Screen& screen, int code) {
    const PadPlace at = pad_place(code);
    const char cells[] = {' ', static_cast<char>(pad_char(code)), ' '};
    show(screen, at.row, at.col, std::string_view(cells, 3));
}

}  // namespace clv::lessons
