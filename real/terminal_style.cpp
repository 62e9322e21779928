// SPDX-License-Identifier: MIT
// CP437 glyphs and PC colours as a terminal shows them.
#include "real/terminal_style.h"

#include "machine/cp437.h"

namespace clv::real {

namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to curses order.
constexpr int pc_to_curses[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Accented letters 128-154 and 160-165 by their base letter.
constexpr char latin_128[] = "CueaaaaceeeiiiAAEaAooouuyOU";
constexpr char latin_160[] = "aiounN";

char ascii_glyph(std::uint8_t code) {
    if (code >= 32 && code < 127) return static_cast<char>(code);
    if (code >= 128 && code <= 154) return latin_128[code - 128];
    if (code >= 160 && code <= 165) return latin_160[code - 160];
    switch (code) {
        case 0:
        case 255:
            return ' ';
        case 24:
        case 30:
        case 127:
            return '^';
        case 25:
        case 31:
            return 'v';
        case 16:
        case 26:
            return '>';
        case 17:
        case 27:
            return '<';
        case 18:
        case 23:
        case 29:
        case 179:
        case 186:
            return '|';
        case 196:
            return '-';
        case 205:
            return '=';
        case 176:
        case 177:
        case 178:
        case 219:
        case 220:
        case 221:
        case 222:
        case 223:
        case 254:
            return '#';
        case 248:
            return 'o';
        case 249:
        case 250:
            return '.';
        case 7:
        case 4:
        case 15:
            return '*';
        default:
            break;
    }
    if (code >= 180 && code <= 218) return '+';  // the other box-drawing pieces
    return '?';
}

}  // namespace

char32_t glyph(std::uint8_t code, Charset charset) {
    if (charset == Charset::Ascii) return static_cast<char32_t>(ascii_glyph(code));
    return cp437_to_unicode(code);
}

CellStyle cell_style(std::uint8_t fg, std::uint8_t bg, Palette palette) {
    CellStyle s;
    s.blink = (fg & 16) != 0;
    const bool bright = (fg & 8) != 0;
    const int base_fg = pc_to_curses[fg & 7];
    switch (palette) {
        case Palette::Mono:
            // Only light and dark: anything on a coloured background is reverse video.
            s.fg = -1;
            s.bg = -1;
            s.reverse = bg != 0;
            s.bold = bright;
            break;
        case Palette::Eight:
            s.fg = base_fg;
            s.bold = bright;
            s.bg = bg == 10 ? 2 : pc_to_curses[bg & 7];
            break;
        case Palette::Sixteen:
            s.fg = base_fg + (bright ? 8 : 0);
            s.bg = bg == 10 ? 10 : pc_to_curses[bg & 7];
            break;
    }
    return s;
}

}  // namespace clv::real
