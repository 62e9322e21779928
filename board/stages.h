// SPDX-License-Identifier: MIT
// The board's screens, each returning the stage to go on at.
#pragma once

#include "board/state.h"

namespace clv::board {

Stage start_board(BoardState& s);
Stage board_screen(BoardState& s);
Stage student_page(BoardState& s);

// Read again what changed and rebuild the rows; whether anything did.
bool take_changes(BoardState& s);
// What the clock says now, for the rows.
Now now_of(Machine& m, const std::string& this_node);

}  // namespace clv::board
