// SPDX-License-Identifier: MIT
// Where KEYTOUR goes on after a failure, decided from the failure and the
// failing step; handle_failure draws it under "A computer error just occurred.".
#pragma once

#include "kit/recovery.h"
#include "lessons/keytour_state.h"
#include "lessons/lesson_failure.h"
#include "machine/failure.h"

namespace clv::lessons::keytour {

using Recovery = clv::Recovery<Stage>;

Recovery recovery_for(const Failure& failure, Step step);

// The error screen: the beep, the message, a key, and the stage to go on at.
Stage handle_failure(KeytourState& s, const Failure& failure);

}  // namespace clv::lessons::keytour
