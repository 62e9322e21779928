// SPDX-License-Identifier: MIT
// NUMERIC's own screens; the title, the passes and the questions are the key
// lesson's (lessons/key_lesson_stages.h).
#pragma once

#include "lessons/key_lesson_state.h"

namespace clv::lessons::numeric {

// The opening melody (when tunes are on), before the pad picture.
void opening(key_lesson::KeyLessonState& s);
// Four instruction blocks, each followed by an Enter wait.
void instructions(key_lesson::KeyLessonState& s);
// Before a pass: while Num Lock is off, say so and wait for it to come on, or
// for Insert where the keyboard has no light. Where the terminal tells no lock
// state, ask the student to make sure the light is on, and wait for Insert.
void num_lock_reminder(key_lesson::KeyLessonState& s);

}  // namespace clv::lessons::numeric
