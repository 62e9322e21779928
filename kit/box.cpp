// SPDX-License-Identifier: MIT
// The two frame routines, drawn with the single- or double-line characters of
// the PC character set through the screen's ordinary cursor and print.
#include "kit/box.h"

#include <string>

#include "machine/screen.h"

namespace clv {
namespace {

// The six characters of one frame style. draw_frame works from either set, so the single and
// double frames differ only in the set passed in.
struct FrameChars {
    char top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};

constexpr FrameChars single_line{'\xda', '\xc4', '\xbf', '\xb3', '\xc0', '\xd9'};
constexpr FrameChars double_line{'\xc9', '\xcd', '\xbb', '\xba', '\xc8', '\xbc'};

void put(Screen& screen, int row, int col, char ch) {
    screen.locate(row, col);
    screen.print(std::string_view(&ch, 1), End::Stay);
}

// A count of zero or less gives just the two corner characters side by side. Without that check a
// negative count would turn into a huge size_t.
void border_row(Screen& screen, int row, int col, char left, char line, int count, char right) {
    std::string text(1, left);
    text.append(static_cast<std::size_t>(count > 0 ? count : 0), line);
    text.push_back(right);
    screen.locate(row, col);
    screen.print(text, End::Stay);
}

// Both corners are inclusive, so the run between them is right - left - 1: columns 1 and 80 leave
// 78 line characters. The colours set here stay in force after the call, unlike draw_box, which
// sets none.
void draw_frame(Screen& screen, int top, int left, int bottom, int right, const FrameChars& f) {
    screen.color(7, 0);
    border_row(screen, top, left, f.top_left, f.horizontal, right - left - 1, f.top_right);
    for (int row = top + 1; row < bottom; ++row) {
        put(screen, row, left, f.vertical);
        put(screen, row, right, f.vertical);
    }
    border_row(screen, bottom, left, f.bottom_left, f.horizontal, right - left - 1, f.bottom_right);
}

}  // namespace

void draw_box(Screen& screen, int top, int left, int height, int width) {
    const FrameChars& f = single_line;
    border_row(screen, top, left, f.top_left, f.horizontal, width, f.top_right);
    // The loop's last row is also the bottom border's row, so the border must be drawn afterwards
    // to put its corners over the two side characters. With top 5 and height 10 the sides fill
    // rows 6 to 13 and the border lands on row 13. The width counts only the inside: left 10 and
    // width 20 put the right side at column 31.
    for (int i = 1; i <= height - 2; ++i) {
        put(screen, top + i, left, f.vertical);
        put(screen, top + i, left + width + 1, f.vertical);
    }
    border_row(screen, top + height - 2, left, f.bottom_left, f.horizontal, width, f.bottom_right);
}

void frame(Screen& screen, int top, int left, int bottom, int right) {
    draw_frame(screen, top, left, bottom, right, single_line);
}

void frame_double(Screen& screen, int top, int left, int bottom, int right) {
    draw_frame(screen, top, left, bottom, right, double_line);
}

}  // namespace clv
