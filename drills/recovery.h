// SPDX-License-Identifier: MIT
// Where DRILLS goes on after a failure, decided from the failure, the failing
// step and whether the exercise is the user-made exam alone (recovery_for), and
// the one error handler that draws it below "A computer error has occurred.".
#pragma once

#include "drills/state.h"
#include "kit/recovery.h"
#include "machine/failure.h"

namespace clv::drills {

// The failure in the student's words at row 8, from column `message_col`;
// Notice::NotOnDisk adds "User created exam not on diskette." at row 10,
// column 1. Notice::ProgramBug is the general path: the "program bug" line with
// the step's number, the note to the student and the press-any-key step (after
// the message's own step with Notice::ThenBug). Notice::ThenSpaceBar puts the
// space-bar prompt at `prompt`, where the failing step's screen has it, before
// the restart. Going back into the exercise starts its error records over.
// While the settings are read, every restart meets the same file again: "Esc to
// quit." at row 23 and Esc at a press-any-key step ends the suite.
using Recovery = clv::Recovery<Stage>;

// The note under a damaged register's message: the result the register could
// not take is in the class history.
inline constexpr const char* history_note = "Your result is kept in HISTORY.STU.";

Recovery recovery_for(const Failure& failure, Step step, bool user_exam);

// The one error handler: message, key, and where to go on.
Stage handle_failure(DrillsState& s, const Failure& failure);

}  // namespace clv::drills
