// The one error handler of DRILLS: the message for the failure in the student's
// words, a key, and the stage to go on at (the failing step again, a safe
// screen, or a restart of the program).
#include <string>

#include "drills/engine.h"
#include "drills/prompts.h"

namespace clv::drills {

namespace {

void press_any_key(DrillsState& s) {
    show(s, 16, 10, "Press any key.  ");
    s.m.get_key();
    show(s, 17, 10, "Thanks, sorry about that little problem.");
    drill_pause(s);
    s.m.flush_keys();
}

Stage general_path(DrillsState& s) {
    show(s, 12, 10, "You found a bug in the program in line");
    s.m.screen().print_number(s.step);
    show(s, 13, 10, "Please write down exactly what keystrokes");
    show(s, 14, 10, "you made, and tell your instructor.");
    show(s, 15, 10, "Then we'll re-run the program.");
    press_any_key(s);
    return Stage::Start;
}

bool reading_lesson(int step) {
    return step == steps::read_lesson || step == steps::read_user_exam;
}

}  // namespace

Stage handle_failure(DrillsState& s, const Failure& failure) {
    const int step = s.step;
    s.m.flush_keys();
    s.m.beep();
    open_screen(s.m);
    Screen& screen = s.m.screen();
    show(s, 5, 10, "A computer error has occurred.");
    screen.locate(8, 10);

    switch (failure.code()) {
        case fail::not_ready:
            screen.print("Insert keyboarding disk and close flap on drive.", End::Stay);
            press_any_key(s);
            if (step == steps::start_zinger) return Stage::StartZinger;
            if (step == steps::start_quorb) return Stage::StartQuorb;
            if (reading_lesson(step)) return Stage::LoadExercise;
            if (step == steps::write_progress) return Stage::RecordResult;
            return Stage::Start;
        case fail::disk_full:
            // A result must not be lost to a full disk: room is made and the
            // write done again.
            screen.locate(8, 5);
            screen.print("The disk is full.  Ask your instructor to make room, then press any key.",
                         End::Stay);
            press_any_key(s);
            if (step == steps::write_progress) return Stage::RecordResult;
            return general_path(s);
        case fail::not_regular_file:
            screen.print(not_regular_file_message(failure.file()), End::Stay);
            press_any_key(s);
            if (step == steps::write_progress) return Stage::RecordResult;
            if (reading_lesson(step)) return Stage::MainMenu;
            return Stage::Start;
        case fail::write_protected:
            screen.print("Remove write protect tab from disk.", End::Stay);
            press_any_key(s);
            if (step == steps::write_progress) return Stage::RecordResult;
            return general_path(s);
        case fail::text_too_long:
            screen.print("Too many errors.  Please re-key exercise.", End::Stay);
            press_any_key(s);
            s.error_keys.clear();
            s.typed_keys.clear();
            if (step == steps::record_error) return Stage::Exercise;
            // Early in start-up the prompt has no position yet.
            if (s.prompt_row < 1 || s.prompt_col < 1) {
                s.prompt_row = 22;
                s.prompt_col = 2;
            }
            space_bar_prompt(s);
            return Stage::Start;
        case fail::file_not_found:
            screen.print("File not found.", End::Stay);
            if (reading_lesson(step) && s.exercise_number == 49) {
                show(s, 10, 1, "User created exam not on diskette.");
                press_any_key(s);
                return Stage::MainMenu;
            }
            return general_path(s);
        default:
            return general_path(s);
    }
}

}  // namespace clv::drills
