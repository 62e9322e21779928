// SPDX-License-Identifier: MIT
// Where KEYTOUR goes on after a failure, decided from the failure and the
// failing step; handle_failure draws it under "A computer error just occurred.".
#pragma once

#include <string>

#include "common/failure.h"
#include "lessons/keytour_state.h"

namespace clv::lessons::keytour {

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
Stage handle_failure(KeytourState& s, const Failure& failure);

}  // namespace clv::lessons::keytour
