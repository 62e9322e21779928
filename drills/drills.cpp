// SPDX-License-Identifier: MIT
// DRILLS as a program of the suite: its stages, run by the common stage loop
// with the program's one error handler.
#include "drills/drills.h"

#include "drills/recovery.h"
#include "drills/seat_presence.h"
#include "drills/stages.h"
#include "kit/stage_loop.h"
#include "machine/failure.h"

namespace clv::drills {

namespace {

// Each turn of the stage loop enters here with one stage: its presence is reported first, then the
// stage's own function runs and returns the stage to go on at. The stages share their data through
// DrillsState, and handle_failure reads the step left there to choose where to resume.
Stage run_stage(DrillsState& s, Stage stage) {
    presence_at_stage(s, stage);
    // There is no default case, so a compiler can warn when a new Stage has no case here.
    switch (stage) {
        case Stage::Start:
            return start_up(s);
        case Stage::TitleScreen:
            return title_screen(s);
        case Stage::BulletinBoard:
            return bulletin_board(s);
        case Stage::Options:
            return options_screen(s);
        case Stage::SignIn:
            return sign_in(s);
        case Stage::ReportCard:
            return report_card(s);
        case Stage::MainMenu:
            return main_menu(s);
        case Stage::SubMenu:
            return sub_menu(s);
        case Stage::LoadExercise:
            return load_exercise(s);
        case Stage::Exercise:
            return run_exercise(s);
        case Stage::ProgressCheck:
            return progress_check(s);
        case Stage::RecordResult:
            return record_result(s);
        case Stage::ErrorAnalysis:
            return error_analysis(s);
        case Stage::Practice:
            return practice_drill(s);
        case Stage::StartZinger:
            // The step is set before the launch, so that a drive that is not ready brings
            // handle_failure back to this stage for another try.
            s.step = Step::StartZinger;
            s.m.start_program("ZINGER.EXE");
        case Stage::StartQuorb:
            s.step = Step::StartQuorb;
            s.m.start_program("QUORB.BIN");
    }
    // A value that no case names starts the program over.
    return Stage::Start;
}

}  // namespace

std::unique_ptr<clv::Program> make_drills(clv::Machine& machine) {
    return make_stage_program(machine, Stage::Start, run_stage, handle_failure);
}

void register_program(clv::ProgramRegistry& registry) {
    registry.add("drills", "DRILLS.EXE", make_drills,
                 {"CONTROLS", "REPORT.STU", "MAINMENU", "SUBMENU"});
}

}  // namespace clv::drills
