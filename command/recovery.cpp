// SPDX-License-Identifier: MIT
// The one error handler of QUORB: a disk that is write-protected, not ready or
// full brings its message, a key, and the failing write (or the start of DRILLS)
// again, or on Esc the write given up; anything else shows the failing step's
// number and starts the module over.
#include "command/recovery.h"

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
std::optional<Stage> escape_from(Step step) {
    if (!is_write(step)) return std::nullopt;
    return step == Step::RewriteRegister ? Stage::Menu : Stage::DrillsUnsaved;
}

}  // namespace

Recovery recovery_for(const Failure& failure, Step step) {
    switch (failure.code()) {
        case fail::write_protected:
            return {"Remove write protect tab from disk.", 10, true, retry_point(step),
                    escape_from(step)};
        case fail::not_ready:
            return {"Re-insert disk in drive and close flap.", 10, true, retry_point(step),
                    escape_from(step)};
        case fail::disk_full:
            if (!is_write(step)) return {};
            return {"The disk is full.  Make room on the disk, then press any key.", 10, false,
                    retry_point(step), escape_from(step)};
        case fail::not_regular_file:
            return {class_file_message(failure), 10, true,
                    is_write(step) ? retry_point(step) : Stage::Start, escape_from(step)};
        default:
            return {};
    }
}

Stage handle_failure(QuorbState& s, const Failure& failure) {
    s.m.flush_keys();
    s.m.beep();
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    show(s, 6, 10, "A computer error has occurred.");
    const Recovery r = recovery_for(failure, s.step);
    if (r.message.empty()) {
        screen.locate(8, 10);
        screen.print("A program bug has occurred in line", End::Stay);
        screen.print_number(static_cast<int>(s.step), End::NewLine);
    } else {
        screen.locate(8, r.message_col);
        screen.print(r.message, End::NewLine);
    }
    if (r.press_any_key) {
        screen.print(r.on_escape ? press_or_leave_line : press_any_key_line, End::Stay);
    } else if (r.on_escape) {
        // The message asks for the key itself; the way out goes under it.
        screen.locate(9, r.message_col);
        screen.print("Esc to leave unsaved.", End::Stay);
    }
    const Key key = s.m.get_key();
    if (r.on_escape && key == keys::esc) return *r.on_escape;
    return r.resume;
}

}  // namespace clv::quorb
