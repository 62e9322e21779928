// SPDX-License-Identifier: MIT
// Where a key-by-key lesson goes on after a failure, decided from the failure
// and the failing step; handle_failure draws it under "A computer error has
// just occurred.".
#pragma once

#include "kit/recovery.h"
#include "lessons/key_lesson_state.h"
#include "lessons/lesson_failure.h"
#include "machine/failure.h"

namespace clv::lessons::key_lesson {

using Recovery = clv::Recovery<Stage>;

Recovery recovery_for(const Failure& failure, Step step);

// The error screen: the beep, the message, a key, and the stage to go on at.
Stage handle_failure(KeyLessonState& s, const Failure& failure);

}  // namespace clv::lessons::key_lesson
