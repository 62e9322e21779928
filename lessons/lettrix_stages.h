// SPDX-License-Identifier: MIT
// LETTRIX's own screens; the title, the passes and the questions are the key
// lesson's (lessons/key_lesson_stages.h).
#pragma once

#include "lessons/key_lesson_state.h"

namespace clv::lessons::lettrix {

// Caps Lock off and the opening melody, before the keyboard picture.
void opening(key_lesson::KeyLessonState& s);
// Instruction blocks A-G, each followed by an Enter wait; block E frames the
// Shift keys, block F shows what a request looks like.
void instructions(key_lesson::KeyLessonState& s);

}  // namespace clv::lessons::lettrix
