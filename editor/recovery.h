// SPDX-License-Identifier: MIT
// The one error handler of EXAMS: a pure decision from the failure and the step
// that failed to what the error screen says and where the program goes on, and
// the drawing of that screen.
#pragma once

#include <string>
#include <string_view>

#include "editor/state.h"
#include "machine/failure.h"

namespace clv::exams {

struct Recovery {
    // The line under the step number: what the instructor can do, or the file
    // that is missing or not a regular file (empty: none).
    std::string advice;
    // A missing file: Esc at the key starts DRILLS instead.
    bool offer_drills = false;
    // "The error occurred in line #", "We will re-run program." and a restart.
    bool general_path = false;
    // A save that failed and left the working file as it was: the note saying so.
    std::string file_kept;
    Stage next = Stage::Start;

    bool operator==(const Recovery&) const = default;
};

Recovery recovery_for(const Failure& failure, Step step);

// The file the step reads or writes (empty when it touches none).
std::string_view file_of_step(Step step);

// Show the error screen, wait for the key and give the stage to go on at.
Stage handle_failure(ExamsState& s, const Failure& failure);

}  // namespace clv::exams
