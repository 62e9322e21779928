// SPDX-License-Identifier: MIT
// The drawn computer TITLE shows behind everything, and the blinking Enter key.
#include <string>

#include "kit/box.h"
#include "machine/screen.h"
#include "machine/video.h"
#include "title/title_stages.h"

namespace clv::title {

namespace {

void put(Screen& screen, int row, int col, std::uint8_t ch) {
    screen.set_cell(row, col, Cell{ch, 7, 0});
}

}  // namespace

void draw_title_picture(Screen& screen) {
    screen.color(7, 0);
    screen.clear();
    frame(screen, 4, 24, 14, 56);         // the monitor
    frame(screen, 5, 50, 13, 54);         // its side panel
    frame_double(screen, 5, 26, 13, 50);  // its screen, over the panel's left side
    frame(screen, 15, 18, 20, 64);        // the system unit
    frame(screen, 16, 34, 19, 62);        // the disk drive

    put(screen, 6, 52, 223);
    put(screen, 11, 52, 233);  // contrast knob
    put(screen, 12, 52, 15);   // brightness knob
    for (int col = 20; col <= 32; ++col) put(screen, 18, col, 179);
    put(screen, 17, 21, 223);
    put(screen, 16, 48, 210);
    put(screen, 17, 48, 186);
    put(screen, 18, 48, 186);
    put(screen, 19, 48, 208);

    screen.color(0, 7);
    for (int row = 6; row <= 12; ++row) {
        screen.locate(row, 27);
        screen.print(std::string(23, ' '), End::Stay);
    }
    screen.color(7, 0);
}

void draw_enter_glyph(Screen& screen) {
    show(screen, 22, 74, "<\xc4\xc4\xd9", Video::BlinkReverse);
}

}  // namespace clv::title
