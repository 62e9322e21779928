// SPDX-License-Identifier: MIT
// The one error handler of LETTRIX and NUMERIC: the message and a key; the
// lesson then starts again from its title, or, where CONTROLS could not be
// read, Esc leaves for HELLO.
#include "lessons/key_lesson_recovery.h"

#include <variant>

#include "lessons/lesson_failure.h"

namespace clv::lessons::key_lesson {

Recovery recovery_for(const Failure& failure, Step step) {
    return lesson_recovery<Stage>(failure, step == Step::ReadControls);
}

Stage handle_failure(KeyLessonState& s, const Failure& failure) {
    // Made on the stack when the screen is shown: at namespace scope, its
    // pointers to its texts would be relocated, and so written, at every start.
    const ErrorScreen error_screen{
        .headline = {9, 10, "A computer error has just occurred."},
        .message_row = 11,
        .key_line = {15, 10, "Press any key."},
        .escape = {{{16, 10, esc_to_hello_line}}},
    };
    const GoOn<Stage> next = recover(s.m, error_screen, recovery_for(failure, s.step), 0);
    return std::holds_alternative<Exit>(next) ? Stage::Hello : std::get<Stage>(next);
}

}  // namespace clv::lessons::key_lesson
