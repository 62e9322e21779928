// SPDX-License-Identifier: MIT
// HELLO's one error handler: a disk that is not ready is retried, a program
// missing from the disk is reported and the menu comes back, a damaged
// settings file is named, and anything else shows the failing step and starts
// HELLO over. While the settings are read, Esc ends the suite instead.
#include "hello/hello_recovery.h"

#include "classdir/settings.h"
#include "kit/prompts.h"
#include "machine/keys.h"
#include "machine/video.h"

namespace clv::title::hello {

namespace {

Recovery told(std::string message, Stage resume) {
    Recovery r;
    r.message = std::move(message);
    r.resume = resume;
    return r;
}

Recovery general_path(std::string message = {}) {
    Recovery r = told(std::move(message), Stage::Start);
    r.bug_report = true;
    return r;
}

// The key, and after any key but the way out the thanks and a pause.
Key press_any_key(HelloState& s, bool esc_to_quit) {
    if (esc_to_quit) {
        show(s.m.screen(), 23, 2, "Esc", Video::Reverse);
        show(s.m.screen(), 23, 5, " to quit.");
    }
    Key key = error_screen_key(s.m);
    if (!esc_to_quit || key != keys::esc) error_screen_thanks(s.m, s.settings.drill_delay * 3 / 10);
    return key;
}

void bug_report(HelloState& s) {
    Screen& screen = s.m.screen();
    show(screen, 12, 10, "You found a bug in the program in line");
    screen.print_number(step_number(s.step));
    show(screen, 13, 10, "Please write down exactly what keystrokes");
    show(screen, 14, 10, "you made, and tell your instructor.");
    show(screen, 15, 10, "Then we'll re-run the program.");
}

Recovery decision(const Failure& failure, Step step) {
    const bool starting = step == Step::StartProgram;
    switch (failure.code()) {
        case fail::not_ready:
            return told("Insert keyboarding disk and close flap on drive.",
                        starting ? Stage::Launch : Stage::Start);
        case fail::file_not_found: {
            if (!starting) return general_path("File not found.");
            Recovery r = told("File not found.", Stage::Menu);
            r.not_on_diskette = true;
            return r;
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
    r.esc_to_quit = step == Step::ReadSettings;
    return r;
}

Stage handle_failure(HelloState& s, const Failure& failure) {
    const Recovery r = recovery_for(failure, s.step);
    s.m.flush_keys();
    s.m.beep();
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    show(screen, 5, 10, "A computer error has occurred.");
    screen.locate(8, 10);
    if (!r.message.empty()) screen.print(r.message, End::Stay);
    if (r.not_on_diskette) show(screen, 10, 10, "That program is not on this diskette.");
    if (r.bug_report) bug_report(s);
    const Key key = press_any_key(s, r.esc_to_quit);
    return r.esc_to_quit && key == keys::esc ? Stage::Quit : r.resume;
}

}  // namespace clv::title::hello
