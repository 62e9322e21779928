// SPDX-License-Identifier: MIT
// How screen cells look on a terminal: glyphs and colours.
#include "real/terminal_style.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

namespace clv::real {
namespace {

// The samples come from each part of the PC set: control codes drawn as pictures (1, 24), plain
// ASCII, accented letters, shades, lines and Greek. Codes 0 and 255 both look blank, but 0 becomes
// an ordinary space and 255 a no-break space.
TEST(Glyph, Utf8ShowsThePcCharacterSet) {
    struct Case {
        std::uint8_t code;
        char32_t shown;
    } cases[] = {
        {0, U' '},        {1, U'\u263A'},   {24, U'\u2191'},  {65, U'A'},
        {127, U'\u2302'}, {130, U'\u00E9'}, {176, U'\u2591'}, {179, U'\u2502'},
        {201, U'\u2554'}, {219, U'\u2588'}, {224, U'\u03B1'}, {255, U'\u00A0'},
    };
    for (const Case& c : cases) {
        // The cast to int makes a failure print the code's number; a uint8_t would be streamed as
        // a raw character.
        EXPECT_EQ(glyph(c.code, Charset::Utf8), c.shown) << "code " << int(c.code);
    }
}

// wcwidth answers by the LC_CTYPE locale, so a UTF-8 one must be set before the loop, and the test
// stops if the system has none.
TEST(Glyph, EveryUtf8GlyphTakesOneColumn) {
    // A glyph of two columns (or none) would shift the rest of its row.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    for (int code = 0; code < 256; ++code) {
        char32_t g = glyph(static_cast<std::uint8_t>(code), Charset::Utf8);
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(g)), 1)
            << "code " << code << " U+" << std::hex << static_cast<unsigned>(g);
    }
    // The locale belongs to the whole process; the loop uses EXPECT, so a wrong width still
    // reaches this reset.
    std::setlocale(LC_CTYPE, "C");
}

// Accented letters fall back to their base letter, single and double verticals share '|', corners
// become '+', shades and blocks '#', and a Greek letter '?'.
TEST(Glyph, AsciiFallbackKeepsEveryCodePrintable) {
    struct Case {
        std::uint8_t code;
        char shown;
    } cases[] = {
        {65, 'A'},  {0, ' '},   {24, '^'},  {25, 'v'},  {26, '>'},  {27, '<'},
        {130, 'e'}, {142, 'A'}, {164, 'n'}, {179, '|'}, {186, '|'}, {196, '-'},
        {205, '='}, {201, '+'}, {218, '+'}, {219, '#'}, {177, '#'}, {224, '?'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glyph(c.code, Charset::Ascii), static_cast<char32_t>(c.shown))
            << "code " << int(c.code);
    }
    // The table only samples; this sweep holds all 256 codes to 32..126, since a control character
    // would act on the terminal instead of filling a cell.
    for (int code = 0; code < 256; ++code) {
        char32_t g = glyph(static_cast<std::uint8_t>(code), Charset::Ascii);
        EXPECT_TRUE(g >= 32 && g < 127) << "code " << code << " shows as " << int(g);
    }
}

// PC colours count blue as 1 and red as 4, curses the other way round, so those two bits swap
// while green (2) and bright (8) stay: 14 = 8+4+2 becomes 8+1+2 = 11. Adding 16 to the foreground
// means blinking: 23 is 16+7.
TEST(CellStyle, PcColoursOnSixteenColourTerminals) {
    struct Case {
        std::uint8_t fg, bg;
        CellStyle want;
    } cases[] = {
        {7, 0, {7, 0, false, false, false}},    // normal: grey on black
        {0, 7, {0, 7, false, false, false}},    // reverse video
        {1, 0, {4, 0, false, false, false}},    // PC blue is curses blue
        {4, 6, {1, 3, false, false, false}},    // red on brown
        {15, 1, {15, 4, false, false, false}},  // bright white on blue
        {14, 0, {11, 0, false, false, false}},  // yellow
        {23, 0, {7, 0, false, true, false}},    // blinking grey
        {31, 4, {15, 1, false, true, false}},   // blinking bright white on red
        {0, 10, {0, 10, false, false, false}},  // the light-green banner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cell_style(c.fg, c.bg, Palette::Sixteen), c.want)
            << "fg " << int(c.fg) << " bg " << int(c.bg);
    }
}

// With eight colours the foreground's bright bit turns into bold, 15 = 8+7 giving bold 7. Bold
// cannot brighten a background, so 10 there just drops to 2.
TEST(CellStyle, EightColoursUseBoldForBright) {
    EXPECT_EQ(cell_style(15, 1, Palette::Eight), (CellStyle{7, 4, true, false, false}));
    EXPECT_EQ(cell_style(10, 0, Palette::Eight), (CellStyle{2, 0, true, false, false}));
    EXPECT_EQ(cell_style(0, 10, Palette::Eight), (CellStyle{0, 2, false, false, false}));
    EXPECT_EQ(cell_style(20, 0, Palette::Eight), (CellStyle{1, 0, false, true, false}));
}

// Both colours are -1 here, leaving only attributes to tell cells apart: 16 on 10 is black with
// the blink bit on a coloured background, hence blinking and reversed.
TEST(CellStyle, MonochromeShowsColouredBackgroundsReversed) {
    EXPECT_EQ(cell_style(7, 0, Palette::Mono), (CellStyle{-1, -1, false, false, false}));
    EXPECT_EQ(cell_style(0, 7, Palette::Mono), (CellStyle{-1, -1, false, false, true}));
    EXPECT_EQ(cell_style(15, 0, Palette::Mono), (CellStyle{-1, -1, true, false, false}));
    EXPECT_EQ(cell_style(16, 10, Palette::Mono), (CellStyle{-1, -1, false, true, true}));
}

}  // namespace
}  // namespace clv::real
