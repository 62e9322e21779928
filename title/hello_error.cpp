// HELLO's one error handler: a disk that is not ready is retried, a program
// missing from the disk is reported and the menu comes back, and anything else
// shows the failing step and starts HELLO over.
#include "common/prompts.h"
#include "common/video.h"
#include "title/hello.h"

namespace clv::title {

namespace {

void press_any_key(HelloState& s) {
    Screen& screen = s.m.screen();
    show(screen, 16, 10, "Press any key.  ");
    s.m.get_key();
    show(screen, 17, 10, "Thanks, sorry about that little problem.");
    pause(s.m, s.settings.drill_delay * 3 / 10);
    s.m.flush_keys();
}

HelloStage general_path(HelloState& s) {
    Screen& screen = s.m.screen();
    show(screen, 12, 10, "You found a bug in the program in line");
    screen.print_number(s.step);
    show(screen, 13, 10, "Please write down exactly what keystrokes");
    show(screen, 14, 10, "you made, and tell your instructor.");
    show(screen, 15, 10, "Then we'll re-run the program.");
    press_any_key(s);
    return HelloStage::Start;
}

}  // namespace

HelloStage handle_hello_failure(HelloState& s, const Failure& failure) {
    const bool starting = s.step == hello_steps::start_program;
    s.m.flush_keys();
    s.m.beep();
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    show(screen, 5, 10, "A computer error has occurred.");
    screen.locate(8, 10);
    switch (failure.code()) {
        case fail::not_ready:
            screen.print("Insert keyboarding disk and close flap on drive.", End::Stay);
            press_any_key(s);
            return starting ? HelloStage::Launch : HelloStage::Start;
        case fail::file_not_found:
            screen.print("File not found.", End::Stay);
            if (!starting) return general_path(s);
            show(screen, 10, 10, "That program is not on this diskette.");
            press_any_key(s);
            return HelloStage::Menu;
        case fail::not_regular_file:
            // A link or a FIFO in the place of a class file: named, then HELLO again.
            screen.print(not_regular_file_message(failure.file()), End::Stay);
            press_any_key(s);
            return HelloStage::Start;
        default:
            return general_path(s);
    }
}

}  // namespace clv::title
