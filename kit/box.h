// SPDX-License-Identifier: MIT
// The two frame routines: the box of DRILLS, QUORB and EXAMS, and `frame`.
#pragma once

namespace clv {

class Screen;

// Single-line box in the current colours: top row `top`, left column `left`,
// covering rows top .. top+height-2 and columns left .. left+width+1.
void draw_box(Screen& screen, int top, int left, int height, int width);

// Single-line frame with corners at (top, left) and (bottom, right), normal video.
void frame(Screen& screen, int top, int left, int bottom, int right);

// The double-line form of `frame`.
void frame_double(Screen& screen, int top, int left, int bottom, int right);

}  // namespace clv
