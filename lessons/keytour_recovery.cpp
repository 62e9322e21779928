// SPDX-License-Identifier: MIT
// The one error handler of KEYTOUR: the message and a key; the tour then starts
// again from its title, or, where CONTROLS could not be read, Esc leaves for
// HELLO.
#include "lessons/keytour_recovery.h"

#include <variant>

#include "lessons/lesson_failure.h"

namespace clv::lessons::keytour {

Recovery recovery_for(const Failure& failure, Step step) {
    return lesson_recovery<Stage>(failure, step == Step::ReadControls);
}

Stage handle_failure(KeytourState& s, const Failure& failure) {
    // Made on the stack when the screen is shown: at namespace scope, its
    // pointers to its texts would be relocated, and so written, at every start.
    const ErrorScreen error_screen{
        .headline = {10, 10, "A computer error just occurred."},
        .message_row = 11,
        .key_line = {12, 10, "Press any key to continue."},
        .escape = {{{13, 10, esc_to_hello_line}}},
    };
    const GoOn<Stage> next = recover(s.m, error_screen, recovery_for(failure, s.step), 0);
    return std::holds_alternative<Exit>(next) ? Stage::Hello : std::get<Stage>(next);
}

}  // namespace clv::lessons::keytour
