// SPDX-License-Identifier: MIT
// TITLE's one error handler: whatever failed (a missing settings file, say),
// the student sees a short notice, presses a key and the title starts over.
// While the settings are read, Esc leaves for DRILLS instead.
#include "title/title_recovery.h"

#include <variant>

#include "classdir/settings.h"

namespace clv::title {

Recovery recovery_for(const Failure& failure, Step step) {
    Recovery r;
    const bool reading_settings = step == Step::ReadSettings;
    if (reading_settings) r.on_escape = Exit::StartDrills;
    if (failure.code() == fail::not_regular_file) {
        // A link or a FIFO in the place of a class file is named.
        r.message = class_file_message(failure);
    } else if (reading_settings && damaged_file_code(failure.code())) {
        r.message = damaged_file_message(settings_file);
    }
    return r;
}

Stage handle_failure(TitleState& s, const Failure& failure) {
    // Made on the stack when the screen is shown: at namespace scope, its
    // pointers to its texts would be relocated, and so written, at every start.
    const ErrorScreen error_screen{
        .headline = {10, 10, "A computer error has just occurred."},
        .message_row = 11,
        .key_line = {12, 10, "Press any key."},
        .escape = {{{13, 10, "Esc for Bulletin Board"}}},
    };
    const GoOn<Stage> next = recover(s.m, error_screen, recovery_for(failure, s.step), 0);
    return std::holds_alternative<Exit>(next) ? Stage::StartDrills : std::get<Stage>(next);
}

}  // namespace clv::title
