// SPDX-License-Identifier: MIT
// The one error handler of LETTRIX and NUMERIC: whatever failed, the message
// and a key; the lesson then starts again from its title.
#include "lessons/key_lesson_recovery.h"

#include "common/machine.h"
#include "common/screen.h"
#include "common/video.h"

namespace clv::lessons::key_lesson {

Recovery recovery_for(const Failure& failure, Step) {
    Recovery r;
    // A link or a FIFO in the place of a class file is named.
    if (failure.code() == fail::not_regular_file)
        r.message = not_regular_file_message(failure.file());
    return r;
}

Stage handle_failure(KeyLessonState& s, const Failure& failure) {
    const Recovery r = recovery_for(failure, s.step);
    Machine& m = s.m;
    Screen& screen = m.screen();
    m.beep();
    screen.color(7, 0);
    screen.clear();
    show(screen, 9, 10, "A computer error has just occurred.");
    if (!r.message.empty()) show(screen, 11, 10, r.message);
    m.flush_keys();
    show(screen, 15, 10, "Press any key.");
    m.get_key();
    return r.resume;
}

}  // namespace clv::lessons::key_lesson
