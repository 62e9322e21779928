// SPDX-License-Identifier: MIT
// The one error handler of EXAMS: a pure decision from the failure and the step
// that failed to what the error screen says and where the program goes on, and
// the drawing of that screen.
#pragma once

#include <string_view>

#include "editor/state.h"
#include "kit/recovery.h"
#include "machine/failure.h"

namespace clv::exams {

// The line under the step number (`message`): what the instructor can do, or
// the file that is missing or not a regular file; a long one starts further
// left so that it keeps to its row. A missing file offers Esc, which starts
// DRILLS. Notice::ProgramBug: "The error occurred in line #", "We will re-run
// program." and a restart; after a save that failed and left the working file
// as it was, the note saying so.
using Recovery = clv::Recovery<Stage>;

Recovery recovery_for(const Failure& failure, Step step);

// The file the step reads or writes (empty when it touches none).
std::string_view file_of_step(Step step);

// Show the error screen, wait for the key and give the stage to go on at.
Stage handle_failure(ExamsState& s, const Failure& failure);

}  // namespace clv::exams
