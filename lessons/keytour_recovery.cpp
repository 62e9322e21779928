// SPDX-License-Identifier: MIT
// The one error handler of KEYTOUR: the message and a key; the tour then starts
// again from its title, or, where CONTROLS could not be read, Esc leaves for
// HELLO.
#include "lessons/keytour_recovery.h"

#include "lessons/lesson_failure.h"
#include "machine/keys.h"
#include "machine/machine.h"
#include "machine/screen.h"
#include "machine/video.h"

namespace clv::lessons::keytour {

Recovery recovery_for(const Failure& failure, Step step) {
    return lesson_recovery<Stage>(failure, step == Step::ReadControls);
}

Stage handle_failure(KeytourState& s, const Failure& failure) {
    const Recovery r = recovery_for(failure, s.step);
    Machine& m = s.m;
    Screen& screen = m.screen();
    screen.color(7, 0);
    screen.clear();
    m.beep();
    show(screen, 10, 10, "A computer error just occurred.");
    if (!r.message.empty()) show(screen, 11, 10, r.message);
    show(screen, 12, 10, "Press any key to continue.");
    if (r.esc_to_hello) show(screen, 13, 10, esc_to_hello_line);
    m.flush_keys();
    const Key key = m.get_key();
    return r.esc_to_hello && key == keys::esc ? Stage::Hello : r.resume;
}

}  // namespace clv::lessons::keytour
