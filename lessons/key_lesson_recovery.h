// SPDX-License-Identifier: MIT
// Where a key-by-key lesson goes on after a failure, decided from the failure
// and the failing step; handle_failure draws it under "A computer error has
// just occurred.".
#pragma once

#include <string>

#include "common/failure.h"
#include "lessons/key_lesson_state.h"

namespace clv::lessons::key_lesson {

struct Recovery {
    // The class file named at row 11, column 10; empty for none.
    std::string message;
    // The failure would come back at every start (CONTROLS as it is): a line
    // offers Esc, which leaves for HELLO; any other key goes on at `resume`.
    bool esc_to_hello = false;
    Stage resume = Stage::Start;

    bool operator==(const Recovery&) const = default;
};

Recovery recovery_for(const Failure& failure, Step step);

// The error screen: the beep, the message, a key, and the stage to go on at.
Stage handle_failure(KeyLessonState& s, const Failure& failure);

}  // namespace clv::lessons::key_lesson
