// SPDX-License-Identifier: MIT
// EXAMS' error handler: the decision, then the error screen and its key.
#include "editor/recovery.h"

#include <algorithm>
#include <string>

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
            r.advice = "Close disk door.";
            break;
        case fail::write_protected:
            r.advice = "Remove write protect tab from disk.";
            break;
        case fail::disk_full:
            r.advice = "The disk is full.  Make room on the disk, then press any key.";
            break;
        case fail::not_regular_file:
            // A link or a FIFO in the place of a class file is named.
            r.advice = class_file_message(failure);
            break;
        default:
            break;
    }
    const bool repeats = starting_up(step) || restore_opening(step);
    if (code == fail::file_not_found && repeats) {
        r.advice = "File not found: " + std::string(file_of_step(step));
        r.offer_drills = true;
    }
    if (starting_up(step)) {
        r.next = Stage::Start;
    } else if (restore_opening(step)) {
        const bool reading = step == Step::OpenExamCopy || step == Step::OpenWordCopy;
        r.next = reading ? Stage::RestoreRead : Stage::RestoreWrite;
    } else if (saving(step) && code == fail::disk_full) {
        // Nothing was written and the working copy is still held: write it again.
        r.next = Stage::Save;
    } else {
        r.general_path = true;
        if (saving(step))
            r.file_kept = "Your " + std::string(file_of_step(step)) + " file was left as it was.";
        r.next = Stage::Start;
    }
    return r;
}

Stage handle_failure(ExamsState& s, const Failure& failure) {
    const Step step = s.step;
    const Recovery r = recovery_for(failure, step);
    const int number = static_cast<int>(step);
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    s.m.beep();
    show(screen, 4, 10, "A error occurred in line #");
    screen.print_number(number);
    if (!r.advice.empty()) {
        // A long advice starts further left so that it keeps to its row.
        const int col = std::min(10, Screen::cols + 1 - static_cast<int>(r.advice.size()));
        show(screen, 5, col, r.advice);
    }
    if (r.general_path) {
        show(screen, 4, 10, "The error occurred in line #");
        screen.print_number(number);
        show(screen, 6, 10, "We will re-run program.");
        if (!r.file_kept.empty()) show(screen, 8, 10, r.file_kept);
    }
    s.m.flush_keys();
    s.m.flush_keys();
    if (r.offer_drills) {
        show(screen, 18, 20, "Press any key to try again, Esc for DRILLS.");
        if (s.m.get_key() == keys::esc) return Stage::StartDrills;
    } else {
        show(screen, 18, 20, "Press any key.");
        s.m.get_key();
    }
    // A retried step goes on from a clean screen.
    if (r.next != Stage::Start) open_screen(s.m);
    return r.next;
}

}  // namespace clv::exams
