// SPDX-License-Identifier: MIT
// HELLO's one error handler: a disk that is not ready is retried, a program
// missing from the disk is reported and the menu comes back, a damaged
// settings file is named, and anything else shows the failing step and starts
// HELLO over. While the settings are read, Esc ends the suite instead.
#include "hello/hello_recovery.h"

#include <string>
#include <utility>
#include <variant>

#include "classdir/settings.h"
#include "kit/prompts.h"

namespace clv::title::hello {

namespace {

Recovery general_path(std::string message = {}) {
    return told(std::move(message), Stage::Start, Notice::ProgramBug);
}

Recovery decision(const Failure& failure, Step step) {
    const bool starting = step == Step::StartProgram;
    switch (failure.code()) {
        case fail::not_ready:
            return told("Insert keyboarding disk and close flap on drive.",
                        starting ? Stage::Launch : Stage::Start);
        case fail::file_not_found: {
            if (!starting) return general_path("File not found.");
            return told("File not found.", Stage::Menu, Notice::NotOnDisk);
        }
        case fail::not_regular_file:
            // A link or a FIFO in the place of a class file: named, then HELLO again.
            return told(class_file_message(failure), Stage::Start);
        default:
            if (step == Step::ReadSettings && damaged_file_code(failure.code())) {
                return told(damaged_file_message(settings_file), Stage::Start);
            }
            return general_path();
    }
}

}  // namespace

Recovery recovery_for(const Failure& failure, Step step) {
    Recovery r = decision(failure, step);
    if (step == Step::ReadSettings) r.on_escape = Exit::EndSuite;
    return r;
}

Stage handle_failure(HelloState& s, const Failure& failure) {
    // Made on the stack when the screen is shown: at namespace scope, its
    // pointers to its texts would be relocated, and so written, at every start.
    const ErrorScreen error_screen{
        .headline = {5, 10, "A computer error has occurred."},
        .message_row = 8,
        .not_on_disk = {10, 10, "That program is not on this diskette."},
        .bug = {{{12, 10, "You found a bug in the program in line"},
                 {13, 10, "Please write down exactly what keystrokes"},
                 {14, 10, "you made, and tell your instructor."},
                 {15, 10, "Then we'll re-run the program."}}},
        .escape = {{{23, 2, "Esc", Video::Reverse}, {23, 5, " to quit."}}},
    };
    // After any key but the way out the thanks and a pause.
    const ErrorKeys keys{
        .read = [&s] { return error_screen_key(s.m); },
        .after_key = [&s] { error_screen_thanks(s.m, s.settings.drill_delay * 3 / 10); }};
    const GoOn<Stage> next =
        recover(s.m, error_screen, recovery_for(failure, s.step), step_number(s.step), keys);
    return std::holds_alternative<Exit>(next) ? Stage::Quit : std::get<Stage>(next);
}

}  // namespace clv::title::hello
