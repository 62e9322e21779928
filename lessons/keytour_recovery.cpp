// SPDX-License-Identifier: MIT
// The one error handler of KEYTOUR: whatever failed, the message and a key; the
// tour then starts again from its title.
#include "lessons/keytour_recovery.h"

#include "common/machine.h"
#include "common/screen.h"
#include "common/video.h"

namespace clv::lessons::keytour {

Recovery recovery_for(const Failure& failure, Step) {
    Recovery r;
    // A link or a FIFO in the place of a class file is named.
    if (failure.code() == fail::not_regular_file)
        r.message = not_regular_file_message(failure.file());
    return r;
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
    m.flush_keys();
    m.get_key();
    return r.resume;
}

}  // namespace clv::lessons::keytour
