// SPDX-License-Identifier: MIT
// The box of DRILLS, QUORB and EXAMS and the frame routine, on a bare screen.
#include "kit/box.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/screen.h"

namespace clv {
namespace {

// The rows and columns holding anything but blanks, and checks that the
// outline is exactly a frame with the given corners and characters.
void expect_frame(const Screen& s, int top, int left, int bottom, int right, const char* chars) {
    const auto ch = [&](int i) { return static_cast<std::uint8_t>(chars[i]); };
    for (int r = 1; r <= Screen::rows; ++r) {
        for (int c = 1; c <= Screen::cols; ++c) {
            std::uint8_t want = ' ';
            bool top_or_bottom = (r == top || r == bottom) && c >= left && c <= right;
            bool side = (c == left || c == right) && r > top && r < bottom;
            if (top_or_bottom) {
                if (c == left)
                    want = r == top ? ch(0) : ch(4);
                else if (c == right)
                    want = r == top ? ch(2) : ch(5);
                else
                    want = ch(1);
            } else if (side) {
                want = ch(3);
            }
            ASSERT_EQ(s.cell(r, c).ch, want) << "row " << r << " column " << c;
        }
    }
}

constexpr const char* single_chars = "\xda\xc4\xbf\xb3\xc0\xd9";

TEST(DrawBox, CoversRowsTopToTopPlusHeightMinusTwo) {
    struct Case {
        int top, left, height, width;
        int bottom, right;
    };
    for (const Case& c :
         {Case{2, 8, 20, 60, 20, 69}, Case{2, 9, 6, 45, 6, 55}, Case{3, 10, 6, 55, 7, 66}}) {
        SCOPED_TRACE(testing::Message()
                     << "box " << c.top << "," << c.left << "," << c.height << "," << c.width);
        Screen s;
        s.color(0, 7);
        draw_box(s, c.top, c.left, c.height, c.width);
        expect_frame(s, c.top, c.left, c.bottom, c.right, single_chars);
        EXPECT_EQ(s.cell(c.top, c.left).bg, 7);  // drawn in the current colours
    }
}

TEST(DrawBox, LeavesTheInsideAlone) {
    Screen s;
    s.locate(4, 20);
    s.print("inside", End::Stay);
    draw_box(s, 2, 9, 6, 45);
    EXPECT_EQ(s.text(4, 20, 6), "inside");
}

TEST(Frame, OneInnerRowAndNormalVideo) {
    Screen s;
    s.color(15, 1);
    frame(s, 21, 66, 23, 71);
    expect_frame(s, 21, 66, 23, 71, single_chars);
    EXPECT_EQ(s.text(22, 67, 4), "    ");
    EXPECT_EQ(s.cell(21, 66), (Cell{218, 7, 0}));

    Screen d;
    frame_double(d, 1, 1, 25, 80);
    expect_frame(d, 1, 1, 25, 80, "\xc9\xcd\xbb\xba\xc8\xbc");
    EXPECT_EQ(d.cell(1, 1).ch, 201);  // no scrolling from the last cell of the screen
}

}  // namespace
}  // namespace clv
