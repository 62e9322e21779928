// SPDX-License-Identifier: MIT
// Where TITLE goes on after a failure; handle_failure (title_recovery.cpp)
// draws it under "A computer error has just occurred.".
#pragma once

#include "kit/recovery.h"
#include "machine/failure.h"
#include "title/title_state.h"

namespace clv::title {

// The failure in the student's words at row 11, column 10. While the settings
// are read, "Esc for Bulletin Board" at row 13 and Esc for the key starts
// DRILLS: a settings file that stays damaged would fail every start the same way.
using Recovery = clv::Recovery<Stage>;

Recovery recovery_for(const Failure& failure, Step step);

// The error screen, its key, and the stage to go on at.
Stage handle_failure(TitleState& s, const Failure& failure);

}  // namespace clv::title
