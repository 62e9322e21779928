// SPDX-License-Identifier: MIT
// The one error handler of ZINGER. The decision looks only at the step that
// failed: the start-up's files bring the disk message and a fresh start, the
// start of DRILLS the disk message and another try, anything else the program
// bug message and a fresh start. While the class files are read, Esc goes back
// to DRILLS instead.
#include "wordgame/recovery.h"

#include "kit/prompts.h"
#include "wordgame/prompts.h"

namespace clv::zinger {

namespace {

bool in_start_up(Step step) { return step_number(step) <= step_number(Step::ReadSettings); }

bool reading_class_files(Step step) { return in_start_up(step) || step == Step::ReadUserWords; }

}  // namespace

Recovery recovery_for(const Failure& failure, Step step) {
    Recovery r;
    r.esc_to_drills = reading_class_files(step);
    if (failure.code() == fail::not_regular_file) {
        // A link or a FIFO in the place of a class file: named, not a disk to re-insert.
        r.notice = Notice::Named;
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
    const Recovery r = recovery_for(failure, s.step);
    open_screen(s.m);
    Screen& screen = s.m.screen();
    s.m.beep();
    s.m.flush_keys();
    show(s, 8, 20, "A computer error has just occurred.");
    screen.newline();

    switch (r.notice) {
        case Notice::Named:
            show(s, 10, 10, r.message);
            break;
        case Notice::Disk:
            show(s, 10, 20, "Re-insert disk & close flap on door.");
            show(s, 13, 20, "Sorry about that little problem.");
            break;
        case Notice::ProgramBug:
            write(s, "You have found a program bug in line");
            screen.print_number(step_number(s.step), End::NewLine);
            screen.print("Please tell your instructor.");
            screen.print("The program will be re-run from the beginning.");
            break;
    }
    if (!r.esc_to_drills) {
        press_space_wait(s);
        return r.resume;
    }
    show(s, 15, 20, "Esc for Bulletin Board");
    return press_space_wait(s) == keys::esc ? Stage::StartDrills : r.resume;
}

}  // namespace clv::zinger
