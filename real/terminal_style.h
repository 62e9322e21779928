// SPDX-License-Identifier: MIT
// How a cell of the screen model looks on a real terminal: the character that
// shows a CP437 code (UTF-8, or ASCII when the locale cannot show more) and the
// terminal colours and attributes for the PC colours, for 16, 8 or no colours.
#pragma once

#include <cstdint>

namespace clv::real {

enum class Charset { Utf8, Ascii };
enum class Palette { Mono, Eight, Sixteen };

// The character that shows CP437 code `code`.
char32_t glyph(std::uint8_t code, Charset charset);

// Colours are curses colour numbers (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white, +8 bright); -1 for none (Palette::Mono).
struct CellStyle {
    int fg = 7;
    int bg = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const CellStyle&) const = default;
};

// The style of a cell with PC foreground `fg` (0-15, 16-31 blinking) and
// background `bg` (0-7, or 10 light green).
CellStyle cell_style(std::uint8_t fg, std::uint8_t bg, Palette palette);

}  // namespace clv::real
