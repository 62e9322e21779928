// SPDX-License-Identifier: MIT
// The one error handler of QUORB: where the module goes on after a failure,
// decided from the failure and the failing step alone, and the screen that
// shows it.
#pragma once

#include <optional>
#include <string>

#include "command/state.h"
#include "machine/failure.h"

namespace clv::quorb {

struct Recovery {
    // The message in the instructor's words at row 8, or empty for the "program
    // bug" line with the step's number.
    std::string message;
    int message_col = 10;
    // "Press any key." on the next row (a message that already asks for a key has none).
    bool press_any_key = true;
    Stage resume = Stage::Start;
    // A failed write can be given up: Esc at the key goes here instead, with
    // nothing saved, and the key's line says so.
    std::optional<Stage> on_escape;
};

inline constexpr const char* press_any_key_line = "Press any key.";
inline constexpr const char* press_or_leave_line =
    "Press any key to try again, Esc to leave unsaved.";

Recovery recovery_for(const Failure& failure, Step step);

// Show the error screen for the failure, wait for the key and give the stage to
// go on at.
Stage handle_failure(QuorbState& s, const Failure& failure);

}  // namespace clv::quorb
