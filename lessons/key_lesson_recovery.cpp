// SPDX-License-Identifier: MIT
// The one error handler of LETTRIX and NUMERIC: the message and a key; the
// lesson then starts again from its title, or, where CONTROLS could not be
// read, Esc leaves for HELLO.
#include "lessons/key_lesson_recovery.h"

#include "lessons/lesson_failure.h"
#include "machine/keys.h"
#include "machine/machine.h"
#include "machine/screen.h"
#include "machine/video.h"

namespace clv::lessons::key_lesson {

Recovery recovery_for(const Failure& failure, Step step) {
    return lesson_recovery<Stage>(failure, step == Step::ReadControls);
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
    if (r.esc_to_hello) show(screen, 16, 10, esc_to_hello_line);
    const Key key = m.get_key();
    return r.esc_to_hello && key == keys::esc ? Stage::Hello : r.resume;
}

}  // namespace clv::lessons::key_lesson
