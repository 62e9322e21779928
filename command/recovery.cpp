// SPDX-License-Identifier: MIT
// The one error handler of QUORB: a disk that is write-protected, not ready or
// full brings its message, a key, and the failing write (or the start of DRILLS)
// again, or on Esc the write given up; anything else shows the failing step's
// number and starts the module over.
#include "command/recovery.h"

#include <optional>
#include <string>
#include <utility>

#include "command/prompts.h"
#include "command/stages.h"

namespace clv::quorb {

namespace {

// The steps a disk failure repeats: the writes, and the start of DRILLS when the
// module is left.
Stage retry_point(Step step) {
    switch (step) {
        case Step::SaveForDrills:
        case Step::StartDrills:
            return Stage::LeaveForDrills;
        case Step::SaveForExams:
            return Stage::LeaveForExams;
        case Step::RewriteRegister:
            return Stage::RewriteRegister;
        default:
            return Stage::Start;
    }
}

bool is_write(Step step) {
    return step == Step::SaveForDrills || step == Step::SaveForExams ||
           step == Step::RewriteRegister;
}

// Giving up a write: a save leaves for DRILLS with the settings unsaved, a
// deletion goes back to the menu with the register as it was.
std::optional<GoOn<Stage>> escape_from(Step step) {
    if (!is_write(step)) return std::nullopt;
    return step == Step::RewriteRegister ? Stage::Menu : Stage::DrillsUnsaved;
}

Recovery told(std::string message, Stage resume, Step step, Notice notice = Notice::Message) {
    return {.notice = notice,
            .message = std::move(message),
            .resume = resume,
            .on_escape = escape_from(step)};
}

Recovery program_bug() { return {.notice = Notice::ProgramBug}; }

}  // namespace

Recovery recovery_for(const Failure& failure, Step step) {
    switch (failure.code()) {
        case fail::write_protected:
            return told("Remove write protect tab from disk.", retry_point(step), step);
        case fail::not_ready:
            return told("Re-insert disk in drive and close flap.", retry_point(step), step);
        case fail::disk_full:
            if (!is_write(step)) return program_bug();
            return told("The disk is full.  Make room on the disk, then press any key.",
                        retry_point(step), step, Notice::Request);
        case fail::not_regular_file:
            return told(class_file_message(failure),
                        is_write(step) ? retry_point(step) : Stage::Start, step);
        default:
            return program_bug();
    }
}

Stage handle_failure(QuorbState& s, const Failure& failure) {
    // Made on the stack when the screen is shown: at namespace scope, its
    // pointers to its texts would be relocated, and so written, at every start.
    const ErrorScreen error_screen{
        .headline = {6, 10, "A computer error has occurred."},
        .message_row = 8,
        .message_end = End::NewLine,
        .bug = {{{8, 10, "A program bug has occurred in line"}}},
        .bug_number_end = End::NewLine,
        .key_line = {0, 0, "Press any key."},
        .key_line_escape = {0, 0, "Press any key to try again, Esc to leave unsaved."},
        .request_escape = {9, 10, "Esc to leave unsaved."},
    };
    const GoOn<Stage> next =
        recover(s.m, error_screen, recovery_for(failure, s.step), static_cast<int>(s.step));
    // A give-up is one of the module's own stages: it never leaves by itself.
    return std::get<Stage>(next);
}

}  // namespace clv::quorb
