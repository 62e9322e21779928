// SPDX-License-Identifier: MIT
// Where the board goes on after a failure: the board reads without failing on
// any file, so what reaches here is the screen's own fault; it is shown with
// its step and the board starts over, Esc leaving it.
#pragma once

#include "board/state.h"
#include "kit/recovery.h"
#include "machine/failure.h"

namespace clv::board {

using Recovery = clv::Recovery<Stage>;

Recovery recovery_for(const Failure& failure, Step step);

Stage handle_failure(BoardState& s, const Failure& failure);

}  // namespace clv::board
