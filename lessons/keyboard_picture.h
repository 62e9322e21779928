// SPDX-License-Identifier: MIT
// The picture of the main keyboard that LETTRIX draws on rows 1-16, the position
// codes that place each of its 94 characters, and the blinking key highlight.
#pragma once

#include <cstdint>

namespace clv {
class Screen;
}

namespace clv::lessons {

inline constexpr int first_position_code = 1;
inline constexpr int last_position_code = 94;

// Where the highlight of a position code lies: its row and first column (the
// character sits one column right of it).
struct KeyPlace {
    int row = 0;
    int col = 0;
};

// The character of position code 1-94 (the double quote for code 59).
std::uint8_t position_char(int code);
KeyPlace position_place(int code);
// Codes of the lower-case letters: drawn on no cell of their own.
bool is_lower_case_code(int code);

// Clear the screen and draw the whole picture; leaves normal video.
void draw_keyboard_picture(Screen& screen);
// Full block, the character, full block in blinking black on white.
void show_key_highlight(Screen& screen, int code);
// The three cells as the picture has them again.
void remove_key_highlight(Screen& screen, int code);
// Frames around the two Shift keys' arrows; they stay until the picture is redrawn.
void draw_shift_key_frames(Screen& screen);

}  // namespace clv::lessons
