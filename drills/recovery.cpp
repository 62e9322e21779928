// SPDX-License-Identifier: MIT
// The one error handler of DRILLS: what to show and where to go on (the failing
// step again, a safe screen, or a restart of the program) is decided by
// recovery_for; handle_failure draws it and waits for the student's keys.
#include "drills/recovery.h"

#include <string>
#include <utility>
#include <variant>

#include "classdir/settings.h"
#include "drills/prompts.h"
#include "kit/prompts.h"
#include "machine/failure.h"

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

constexpr ErrorScreen error_screen{
    .headline = {5, 10, "A computer error has occurred."},
    .message_row = 8,
    .not_on_disk = {10, 1, "User created exam not on diskette."},
    .bug = {{{12, 10, "You found a bug in the program in line"},
             {13, 10, "Please write down exactly what keystrokes"},
             {14, 10, "you made, and tell your instructor."},
             {15, 10, "Then we'll re-run the program."}}},
    .note = {10, 10, ""},
    .escape = {{{23, 2, "Esc", Video::Reverse}, {23, 5, " to quit."}}},
    .space_bar = "Press space bar to continue.       ",
};

// The general path after what `r` shows (and its own key, if it has one): the
// bug report and a restart.
Recovery general_path(Recovery r = {}) {
    r.notice =
        r.notice == Notice::Message && !r.message.empty() ? Notice::ThenBug : Notice::ProgramBug;
    r.resume = Stage::Start;
    return r;
}

}  // namespace

namespace {

Recovery decision(const Failure& failure, Step step, bool user_exam);

}  // namespace

Recovery recovery_for(const Failure& failure, Step step, bool user_exam) {
    if (step == Step::RegisterDamaged) {
        // The register is reported as the start reports it, and the start
        // meets it again; the result itself is safe in the history.
        Recovery r = decision(failure, Step::ReadProgress, user_exam);
        r.note = history_note;
        return r;
    }
    if (step != Step::ReadSettings) return decision(failure, step, user_exam);
    Recovery r = damaged_file_code(failure.code())
                     ? told(damaged_file_message(settings_file), Stage::Start)
                     : decision(failure, step, user_exam);
    r.on_escape = Exit::EndSuite;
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
            if (step == Step::ReadPractice) resume = Stage::Practice;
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
            if (reading_lesson(step) || step == Step::ReadPractice) resume = Stage::MainMenu;
            return told(class_file_message(failure), resume);
        }
        case fail::write_protected: {
            Recovery r = told("Remove write protect tab from disk.", Stage::RecordResult);
            return step == Step::WriteProgress ? r : general_path(r);
        }
        case fail::text_too_long: {
            Recovery r = told("Too many errors.  Please re-key exercise.", Stage::Exercise);
            if (step != Step::RecordError) {
                const PromptPosition at = prompt_of(step);
                r.notice = Notice::ThenSpaceBar;
                r.prompt = {at.row, at.col};
                r.resume = Stage::Start;
            }
            return r;
        }
        case fail::file_not_found:
            if (reading_lesson(step) && user_exam)
                return told("File not found.", Stage::MainMenu, Notice::NotOnDisk);
            return general_path({.notice = Notice::ProgramBug, .message = "File not found."});
        default:
            return general_path();
    }
}

}  // namespace

Stage handle_failure(DrillsState& s, const Failure& failure) {
    const Recovery r = recovery_for(failure, s.step, s.exercise_number == 49);
    const ErrorKeys keys{.read = [&s] { return error_screen_key(s.m); },
                         .after_key = [&s] { error_screen_thanks(s.m, s.settings.drill_delay); }};
    const GoOn<Stage> next = recover(s.m, error_screen, r, step_number(s.step), keys);
    if (std::holds_alternative<Exit>(next)) {
        s.m.screen().clear();
        show(s, 1, 1, "Happy Keyboarding");
        s.m.end_program();
    }
    const Stage stage = std::get<Stage>(next);
    // The exercise typed again starts its error records over.
    if (stage == Stage::Exercise) {
        s.last_exercise.error_keys.clear();
        s.last_exercise.typed_keys.clear();
    }
    return stage;
}

}  // namespace clv::drills
