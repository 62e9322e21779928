// SPDX-License-Identifier: MIT
// The one error handler of ZINGER. The decision looks only at the step that
// failed: the start-up's files bring the disk message and a fresh start, the
// start of DRILLS the disk message and another try, anything else the program
// bug message and a fresh start. While the class files are read, Esc goes back
// to DRILLS instead.
#include "wordgame/recovery.h"

#include <variant>

#include "kit/prompts.h"
#include "wordgame/prompts.h"

namespace clv::zinger {

namespace {

bool in_start_up(Step step) { return step_number(step) <= step_number(Step::ReadSettings); }

bool reading_class_files(Step step) { return in_start_up(step) || step == Step::ReadUserWords; }

}  // namespace

Recovery recovery_for(const Failure& failure, Step step) {
    Recovery r;
    r.notice = Notice::ProgramBug;
    if (reading_class_files(step)) r.on_escape = Exit::StartDrills;
    if (failure.code() == fail::not_regular_file) {
        // A link or a FIFO in the place of a class file: named, not a disk to re-insert.
        r.notice = Notice::Message;
        r.message = class_file_message(failure);
    } else if (in_start_up(step)) {
        r.notice = Notice::Disk;
    } else if (step == Step::StartDrills) {
        r.notice = Notice::Disk;
        r.resume = Stage::StartDrills;
    }
    return r;
}

Stage handle_failure(ZingerState& s, const Failure& failure) {
    // Made on the stack when the screen is shown: at namespace scope, its
    // pointers to its texts would be relocated, and so written, at every start.
    const ErrorScreen error_screen{
        .headline = {8, 20, "A computer error has just occurred."},
        .message_row = 10,
        .disk = {{{10, 20, "Re-insert disk & close flap on door."},
                  {13, 20, "Sorry about that little problem."}}},
        .bug = {{{9, 1, "You have found a program bug in line"},
                 {10, 1, "Please tell your instructor."},
                 {11, 1, "The program will be re-run from the beginning."}}},
        .bug_number_end = End::NewLine,
        .escape = {{{15, 20, "Esc for Bulletin Board"}}},
    };
    const GoOn<Stage> next =
        recover(s.m, error_screen, recovery_for(failure, s.step), step_number(s.step),
                {.read = [&s] { return press_space_wait(s).key; }});
    return std::holds_alternative<Exit>(next) ? Stage::StartDrills : std::get<Stage>(next);
}

}  // namespace clv::zinger
