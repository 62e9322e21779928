// SPDX-License-Identifier: MIT
// The board's screens, each returning the stage to go on at.
#pragma once

#include "board/state.h"

namespace clv::board {

Stage start_board(BoardState& s);
Stage board_screen(BoardState& s);
Stage student_page(BoardState& s);

// Read again the classes due (told changed, or not told) and rebuild the
// rows; whether anything changed.
bool take_changes(BoardState& s);
// Note the classes whose folders the watch's last wait told of.
void note_told(BoardState& s);
// What the clock says now, for the rows.
Now now_of(Machine& m, const std::string& this_node);

}  // namespace clv::board
