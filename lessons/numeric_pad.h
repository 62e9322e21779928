// SPDX-License-Identifier: MIT
// The picture of the numeric pad that NUMERIC draws on rows 1-16: Num Lock and
// / * - on the top row, 7 8 9 and the tall +, 4 5 6, 1 2 3 and the tall Enter,
// the wide 0 and the decimal point; each key named by a pad code.
#pragma once

#include <cstdint>

namespace clv {
class Screen;
}

namespace clv::lessons {

// Pad codes 1-16, in rows from the top: / * - 7 8 9 + 4 5 6 1 2 3 Enter 0 .
inline constexpr int pad_codes = 16;
inline constexpr int pad_enter_code = 14;

struct PadPlace {
    int row = 0;
    int col = 0;  // the highlight's first column; the key's character is one right
};

// The character the picture shows for a pad code (a left arrow for Enter).
std::uint8_t pad_char(int code);
PadPlace pad_place(int code);

// Clear the screen and draw the pad; leaves normal video.
void draw_numeric_pad(Screen& screen);
// Full block, the key's character, full block in blinking black on white.
void show_pad_highlight(Screen& screen, int code);
// A blank, the key's character and a blank in normal video.
void remove_pad_highlight(Screen& screen, int code);

}  // namespace clv::lessons
