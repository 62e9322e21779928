// SPDX-License-Identifier: MIT
// EXAMS' error handler: the decision, then the error screen and its key.
#include "editor/recovery.h"

#include <algorithm>
#include <string>
#include <variant>

#include "editor/prompts.h"

namespace clv::exams {

namespace {

bool starting_up(Step step) {
    return step == Step::ReadSettings || step == Step::ReadExam || step == Step::ReadWords;
}

bool saving(Step step) { return step == Step::SaveExam || step == Step::SaveWords; }

// The restore's openings: the reference copy read and the working file written.
bool restore_opening(Step step) {
    return step == Step::OpenExamCopy || step == Step::OpenWordCopy || step == Step::WriteExam ||
           step == Step::WriteWords;
}

}  // namespace

std::string_view file_of_step(Step step) {
    switch (step) {
        case Step::ReadSettings:
            return "CONTROLS";
        case Step::ReadExam:
        case Step::SaveExam:
        case Step::WriteExam:
            return "USEREXAM";
        case Step::ReadWords:
        case Step::SaveWords:
        case Step::WriteWords:
            return "USERWORD";
        case Step::OpenExamCopy:
        case Step::ReadExamCopy:
            return "USEREXAM.BAC";
        case Step::OpenWordCopy:
        case Step::ReadWordCopy:
            return "USERWORD.BAC";
        default:
            return {};
    }
}

Recovery recovery_for(const Failure& failure, Step step) {
    const int code = failure.code();
    Recovery r;
    switch (code) {
        case fail::not_ready:
            r.message = "Close disk door.";
            break;
        case fail::write_protected:
            r.message = "Remove write protect tab from disk.";
            break;
        case fail::disk_full:
            r.message = "The disk is full.  Make room on the disk, then press any key.";
            break;
        case fail::not_regular_file:
            // A link or a FIFO in the place of a class file is named.
            r.message = class_file_message(failure);
            break;
        default:
            break;
    }
    const bool repeats = starting_up(step) || restore_opening(step);
    if (code == fail::file_not_found && repeats) {
        r.message = "File not found: " + std::string(file_of_step(step));
        r.on_escape = Exit::StartDrills;
    }
    if (starting_up(step)) {
        r.resume = Stage::Start;
    } else if (restore_opening(step)) {
        const bool reading = step == Step::OpenExamCopy || step == Step::OpenWordCopy;
        r.resume = reading ? Stage::RestoreRead : Stage::RestoreWrite;
    } else if (saving(step) && code == fail::disk_full) {
        // Nothing was written and the working copy is still held: write it again.
        r.resume = Stage::Save;
    } else {
        r.notice = Notice::ProgramBug;
        if (saving(step))
            r.note = "Your " + std::string(file_of_step(step)) + " file was left as it was.";
        r.resume = Stage::Start;
    }
    // A long message starts further left so that it keeps to its row.
    r.message_col = std::min(10, Screen::cols + 1 - static_cast<int>(r.message.size()));
    return r;
}

Stage handle_failure(ExamsState& s, const Failure& failure) {
    // Made on the stack when the screen is shown: at namespace scope, its
    // pointers to its texts would be relocated, and so written, at every start.
    const ErrorScreen error_screen{
        .headline = {4, 10, "A error occurred in line #"},
        .headline_numbered = true,
        .message_row = 5,
        .bug = {{{4, 10, "The error occurred in line #"}, {6, 10, "We will re-run program."}}},
        .note = {8, 10, {}},
        .key_line = {18, 20, "Press any key."},
        .key_line_escape = {18, 20, "Press any key to try again, Esc for DRILLS."},
    };
    const GoOn<Stage> next =
        recover(s.m, error_screen, recovery_for(failure, s.step), static_cast<int>(s.step));
    if (std::holds_alternative<Exit>(next)) return Stage::StartDrills;
    const Stage stage = std::get<Stage>(next);
    // A retried step goes on from a clean screen.
    if (stage != Stage::Start) open_screen(s.m);
    return stage;
}

}  // namespace clv::exams
