// SPDX-License-Identifier: MIT
// EXAMS as a program of the suite: its stages, run by the common stage loop
// with the program's one error handler.
#include "editor/exams.h"

#include "editor/recovery.h"
#include "editor/stages.h"
#include "kit/stage_loop.h"

namespace clv::exams {

namespace {

// Each stage is carried out by one function, which returns the stage to run next, while the
// ExamsState handed along keeps the chosen kind, the current step and the working copy between
// them. The two start stages instead hand over to another program. make_exams gives this dispatch
// and handle_failure to the common stage loop, beginning at Stage::Start, and register_program
// enters make_exams in the registry.
Stage run_stage(ExamsState& s, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return start_up(s);
        case Stage::MainMenu:
            return main_menu(s);
        case Stage::Status:
            return status_screen(s);
        case Stage::SubMenu:
            return sub_menu(s);
        case Stage::LookAt:
            return look_at(s);
        case Stage::MakeRevise:
            return make_revise(s);
        case Stage::Save:
            return save(s);
        case Stage::CheerUp:
            return cheer_up(s);
        case Stage::Restore:
            return restore(s);
        case Stage::RestoreRead:
            return restore_read(s);
        case Stage::RestoreWrite:
            return restore_write(s);
        case Stage::StartDrills:
            // Set before the start, because handle_failure picks the recovery and the number it
            // shows from s.step.
            s.step = Step::StartDrills;
            s.m.start_program("DRILLS.EXE");
        case Stage::StartQuorb:
            s.step = Step::StartQuorb;
            s.m.start_program("QUORB.BIN");
    }
    return Stage::Start;
}

}  // namespace

std::unique_ptr<clv::Program> make_exams(clv::Machine& machine) {
    return make_stage_program(machine, Stage::Start, run_stage, handle_failure);
}

void register_program(clv::ProgramRegistry& registry) {
    registry.add("exams", "EXAMS.EXE", make_exams, {"CONTROLS", "USEREXAM", "USERWORD"});
}

}  // namespace clv::exams
