// SPDX-License-Identifier: MIT
// Where ZINGER goes on after a failure, decided from the step that failed (and
// a class file that is not a regular file); handle_failure (recovery.cpp) draws
// it below "A computer error has just occurred.".
#pragma once

#include "kit/recovery.h"
#include "machine/failure.h"
#include "wordgame/state.h"

namespace clv::zinger {

// Notice::Disk: "Re-insert disk & close flap on door." and "Sorry about that
// little problem."; Notice::Message: the class file named at row 10, column
// 10; Notice::ProgramBug: the program bug line with the step's number and the
// re-run note. While the class files are read, "Esc for Bulletin Board" under
// the notice, and Esc at the press-space wait starts DRILLS: a class file that
// stays missing or short would fail every start the same way.
using Recovery = clv::Recovery<Stage>;

Recovery recovery_for(const Failure& failure, Step step);

// The error screen, its press-space wait, and the stage to go on at.
Stage handle_failure(ZingerState& s, const Failure& failure);

}  // namespace clv::zinger
