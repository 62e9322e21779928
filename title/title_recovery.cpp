// SPDX-License-Identifier: MIT
// TITLE's one error handler: whatever failed (a missing settings file, say),
// the student sees a short notice, presses a key and the title starts over.
// While the settings are read, Esc leaves for DRILLS instead.
#include "title/title_recovery.h"

#include "classdir/settings.h"
#include "machine/keys.h"
#include "machine/screen.h"
#include "machine/video.h"

namespace clv::title {

Recovery recovery_for(const Failure& failure, Step step) {
    Recovery r;
    const bool reading_settings = step == Step::ReadSettings;
    r.esc_to_drills = reading_settings;
    if (failure.code() == fail::not_regular_file) {
        // A link or a FIFO in the place of a class file is named.
        r.message = class_file_message(failure);
    } else if (reading_settings && damaged_file_code(failure.code())) {
        r.message = damaged_file_message(settings_file);
    }
    return r;
}

Stage handle_failure(TitleState& s, const Failure& failure) {
    const Recovery r = recovery_for(failure, s.step);
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    s.m.beep();
    s.m.flush_keys();
    show(screen, 10, 10, "A computer error has just occurred.");
    if (!r.message.empty()) show(screen, 11, 10, r.message);
    show(screen, 12, 10, "Press any key.");
    if (r.esc_to_drills) show(screen, 13, 10, "Esc for Bulletin Board");
    const Key key = s.m.get_key();
    return r.esc_to_drills && key == keys::esc ? Stage::StartDrills : r.resume;
}

}  // namespace clv::title
