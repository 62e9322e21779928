// The one error handler of QUORB: a disk that is write-protected, not ready or
// full brings its message, a key, and the failing write (or the start of DRILLS)
// again; anything else shows the failing step's number and starts the module over.
#include "command/prompts.h"
#include "command/recovery.h"
#include "command/screens.h"

namespace clv::quorb {

namespace {

// The steps a disk failure repeats: the writes, and the start of DRILLS when the
// module is left.
Stage retry_point(Step step) {
    switch (step) {
        case Step::save_for_drills:
        case Step::start_drills:
            return Stage::LeaveForDrills;
        case Step::save_for_exams:
            return Stage::LeaveForExams;
        case Step::rewrite_register:
            return Stage::RewriteRegister;
        default:
            return Stage::Start;
    }
}

}  // namespace

Recovery recovery_for(int code, Step step) {
    switch (code) {
        case fail::write_protected:
            return {"Remove write protect tab from disk.", retry_point(step)};
        case fail::not_ready:
            return {"Re-insert disk in drive and close flap.", retry_point(step)};
        case fail::disk_full:
            return {"The disk is full.  Ask your instructor to make room, then press any key.",
                    retry_point(step)};
        default:
            return {{}, Stage::Start};
    }
}

Stage handle_failure(QuorbState& s, const Failure& failure) {
    s.m.flush_keys();
    s.m.beep();
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    show(s, 6, 10, "A computer error has occurred.");
    screen.locate(8, 10);
    Recovery r = recovery_for(failure.code(), s.step);
    if (r.message.empty()) {
        screen.print("A program bug has occurred in line", End::Stay);
        screen.print_number(static_cast<int>(s.step), End::NewLine);
    } else {
        screen.print(r.message, End::NewLine);
    }
    if (failure.code() != fail::disk_full) screen.print("Press any key.", End::Stay);
    s.m.get_key();
    return r.resume;
}

}  // namespace clv::quorb
