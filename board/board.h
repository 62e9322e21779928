// SPDX-License-Identifier: MIT
// The instructor's board, `clavitor --board [DIR...]`: every seat of a class
// directory or of a lab's classes, live, who needs help and why, and a page a
// student. It reads the class directories and writes nothing in them but the
// SEATS folder it makes; it is started from the command line, not by a
// program of the suite.
#pragma once

#include "board/state.h"

namespace clv::board {

// Run the board on `m` until Esc; the stage loop with its error handler.
void run_board(Machine& m, const BoardSetup& setup);

}  // namespace clv::board
