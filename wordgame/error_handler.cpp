// The one error handler of ZINGER. It looks only at the step that failed: the
// start-up's files bring the disk message and a fresh start, the start of
// DRILLS the disk message and another try, anything else the program bug
// message and a fresh start. A class file that stays missing or short would
// fail every start the same way, so there Esc goes back to DRILLS instead.
#include "common/prompts.h"
#include "wordgame/flow.h"
#include "wordgame/screens.h"

namespace clv::zinger {

namespace {

void disk_message(ZingerState& s) {
    show(s, 10, 20, "Re-insert disk & close flap on door.");
    show(s, 13, 20, "Sorry about that little problem.");
}

bool reading_class_files(int step) {
    return step <= steps::last_start_up || step == steps::read_user_words;
}

// The press-space wait, with the way out while the class files are read.
Stage restart_or_leave(ZingerState& s, int step) {
    if (!reading_class_files(step)) {
        press_space_wait(s);
        return Stage::Start;
    }
    show(s, 15, 20, "Esc for Bulletin Board");
    return press_space_wait(s) == keys::esc ? Stage::StartDrills : Stage::Start;
}

}  // namespace

Stage handle_failure(ZingerState& s, const Failure& failure) {
    const int step = s.step;
    open_screen(s.m);
    Screen& screen = s.m.screen();
    s.m.beep();
    s.m.flush_keys();
    show(s, 8, 20, "A computer error has just occurred.");
    screen.newline();

    if (failure.code() == fail::not_regular_file) {
        // A link or a FIFO in the place of a class file: named, not a disk to re-insert.
        show(s, 10, 10, not_regular_file_message(failure.file()));
        return restart_or_leave(s, step);
    }
    if (step <= steps::last_start_up) {
        disk_message(s);
        return restart_or_leave(s, step);
    }
    if (step == steps::start_drills) {
        disk_message(s);
        press_space_wait(s);
        return Stage::StartDrills;
    }
    write(s, "You have found a program bug in line");
    screen.print_number(step, End::NewLine);
    screen.print("Please tell your instructor.");
    screen.print("The program will be re-run from the beginning.");
    return restart_or_leave(s, step);
}

}  // namespace clv::zinger
