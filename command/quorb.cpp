// SPDX-License-Identifier: MIT
// QUORB as a program of the suite: its stages, run by the common stage loop with
// the module's one error handler.
#include "command/quorb.h"

#include "command/recovery.h"
#include "command/stages.h"
#include "kit/stage_loop.h"

namespace clv::quorb {

namespace {

// Maps each stage to its function, whose return value is the stage to run next. A new Stage needs
// a case here, or it ends at the final return and starts the module over.
Stage run_stage(QuorbState& s, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return start_up(s);
        case Stage::Gate:
            return gate(s);
        case Stage::LoadClass:
            return load_class(s);
        case Stage::Menu:
            return command_menu(s);
        case Stage::ReportCards:
            return report_cards(s);
        case Stage::LineSpeed:
            return line_speed_switch(s);
        case Stage::DeleteStudent:
            return delete_student(s);
        case Stage::Tunes:
            return tunes_switch(s);
        case Stage::Messages:
            return messages(s);
        case Stage::AutoCorrect:
            return auto_correct_switch(s);
        case Stage::UserTests:
            return user_tests(s);
        case Stage::Delays:
            return delays(s);
        case Stage::ShowNames:
            return show_names_switch(s);
        case Stage::Password:
            return password_change(s);
        case Stage::RewriteRegister:
            return rewrite_register(s);
        // The three leaving cases have neither return nor break, as they count on start_program
        // not coming back. If it did, leave_for_drills would run on into leave_for_exams.
        case Stage::LeaveForDrills:
            leave_for_drills(s);
        case Stage::LeaveForExams:
            leave_for_exams(s);
        case Stage::DrillsUnsaved:
            leave_unsaved(s);
    }
    // Covers a value that matches no case, and gives the function a result on that path.
    return Stage::Start;
}

}  // namespace

// handle_failure also returns a Stage, so after an error the module resumes at a stage run_stage
// knows.
std::unique_ptr<clv::Program> make_quorb(clv::Machine& machine) {
    return make_stage_program(machine, Stage::Start, run_stage, handle_failure);
}

void register_program(clv::ProgramRegistry& registry) {
    // make_quorb is passed as a function, not called here; it needs a Machine to build the
    // program.
    registry.add("quorb", "QUORB.BIN", make_quorb, {"CONTROLS", "REPORT.STU", "SUBMENU"});
}

}  // namespace clv::quorb
