// SPDX-License-Identifier: MIT
// The one error handler of DRILLS: what to show and where to go on (the failing
// step again, a safe screen, or a restart of the program) is decided by
// recovery_for; handle_failure draws it and waits for the student's keys.
#include "drills/recovery.h"

#include <string>

#include "classdir/settings.h"
#include "drills/prompts.h"
#include "machine/failure.h"
#include "machine/keys.h"
#include "machine/video.h"

namespace clv::drills {

namespace {

bool reading_lesson(Step step) { return step == Step::ReadLesson || step == Step::ReadUserExam; }

// Where the screen of a failing step shows its space-bar prompt: the register
// and the menus are read on the title screen, and the other programs are
// started from the bulletin board.
PromptPosition prompt_of(Step step) {
    switch (step) {
        case Step::ReadProgress:
        case Step::ReadMainMenu:
        case Step::ReadSubMenu:
        case Step::StartHello:
        case Step::StartZinger:
        case Step::StartQuorb:
            return board_prompt;
        default:
            return screen_prompt;
    }
}

// A message, the press-any-key step and where to go on.
Recovery told(std::string message, Stage resume) {
    Recovery r;
    r.message = std::move(message);
    r.press_any_key = true;
    r.resume = resume;
    return r;
}

// The general path after what `r` shows: the bug report and a restart.
Recovery general_path(Recovery r = {}) {
    r.bug_report = true;
    r.resume = Stage::Start;
    return r;
}

void press_any_key(DrillsState& s, bool esc_to_quit = false) {
    const Key key = error_screen_key(s.m);
    if (esc_to_quit && key == keys::esc) {
        s.m.screen().clear();
        show(s, 1, 1, "Happy Keyboarding");
        s.m.end_program();
    }
    error_screen_thanks(s.m, s.settings.drill_delay);
}

}  // namespace

namespace {

Recovery decision(const Failure& failure, Step step, bool user_exam);

}  // namespace

Recovery recovery_for(const Failure& failure, Step step, bool user_exam) {
    if (step != Step::ReadSettings) return decision(failure, step, user_exam);
    Recovery r = damaged_file_code(failure.code())
                     ? told(damaged_file_message(settings_file), Stage::Start)
                     : decision(failure, step, user_exam);
    r.esc_to_quit = true;
    return r;
}

namespace {

Recovery decision(const Failure& failure, Step step, bool user_exam) {
    switch (failure.code()) {
        case fail::not_ready: {
            Stage resume = Stage::Start;
            if (step == Step::StartZinger) resume = Stage::StartZinger;
            if (step == Step::StartQuorb) resume = Stage::StartQuorb;
            if (reading_lesson(step)) resume = Stage::LoadExercise;
            if (step == Step::WriteProgress) resume = Stage::RecordResult;
            return told("Insert keyboarding disk and close flap on drive.", resume);
        }
        case fail::disk_full: {
            // A result must not be lost to a full disk: room is made and the
            // write done again.
            Recovery r =
                told("The disk is full.  Ask your instructor to make room, then press any key.",
                     Stage::RecordResult);
            r.message_col = 5;
            return step == Step::WriteProgress ? r : general_path(r);
        }
        case fail::not_regular_file: {
            Stage resume = Stage::Start;
            if (step == Step::WriteProgress) resume = Stage::RecordResult;
            if (reading_lesson(step)) resume = Stage::MainMenu;
            return told(class_file_message(failure), resume);
        }
        case fail::write_protected: {
            Recovery r = told("Remove write protect tab from disk.", Stage::RecordResult);
            return step == Step::WriteProgress ? r : general_path(r);
        }
        case fail::text_too_long: {
            Recovery r = told("Too many errors.  Please re-key exercise.", Stage::Exercise);
            r.clear_records = true;
            if (step != Step::RecordError) {
                r.space_bar = true;
                r.prompt = prompt_of(step);
                r.resume = Stage::Start;
            }
            return r;
        }
        case fail::file_not_found:
            if (reading_lesson(step) && user_exam) {
                Recovery r = told("File not found.", Stage::MainMenu);
                r.user_exam_note = true;
                return r;
            }
            {
                Recovery r;
                r.message = "File not found.";
                return general_path(r);
            }
        default:
            return general_path();
    }
}

}  // namespace

Stage handle_failure(DrillsState& s, const Failure& failure) {
    const Recovery r = recovery_for(failure, s.step, s.exercise_number == 49);
    s.m.flush_keys();
    s.m.beep();
    open_screen(s.m);
    Screen& screen = s.m.screen();
    show(s, 5, 10, "A computer error has occurred.");
    screen.locate(8, 10);
    if (!r.message.empty()) {
        screen.locate(8, r.message_col);
        screen.print(r.message, End::Stay);
    }
    if (r.user_exam_note) show(s, 10, 1, "User created exam not on diskette.");
    if (r.esc_to_quit) {
        show(screen, 23, 2, "Esc", Video::Reverse);
        show(screen, 23, 5, " to quit.");
    }
    if (r.press_any_key) press_any_key(s, r.esc_to_quit);
    if (r.clear_records) {
        s.last_exercise.error_keys.clear();
        s.last_exercise.typed_keys.clear();
    }
    if (r.space_bar) space_bar_prompt(s, r.prompt);
    if (r.bug_report) {
        show(s, 12, 10, "You found a bug in the program in line");
        screen.print_number(step_number(s.step));
        show(s, 13, 10, "Please write down exactly what keystrokes");
        show(s, 14, 10, "you made, and tell your instructor.");
        show(s, 15, 10, "Then we'll re-run the program.");
        press_any_key(s, r.esc_to_quit);
    }
    return r.resume;
}

}  // namespace clv::drills
