// SPDX-License-Identifier: MIT
// The one error handler of QUORB: where the module goes on after a failure,
// decided from the failure and the failing step alone, and the screen that
// shows it.
#pragma once

#include "command/state.h"
#include "kit/recovery.h"
#include "machine/failure.h"

namespace clv::quorb {

// The message in the instructor's words at row 8 and "Press any key." on the
// next row (Notice::Request: the message asks for the key itself), or
// Notice::ProgramBug: the "program bug" line with the step's number. A failed
// write can be given up: Esc at the key goes on at `on_escape` instead, with
// nothing saved, and the key's line says so.
using Recovery = clv::Recovery<Stage>;

Recovery recovery_for(const Failure& failure, Step step);

// Show the error screen for the failure, wait for the key and give the stage to
// go on at.
Stage handle_failure(QuorbState& s, const Failure& failure);

}  // namespace clv::quorb
