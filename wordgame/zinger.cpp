// SPDX-License-Identifier: MIT
// ZINGER as a program of the suite: its stages, run by the common stage loop
// with the program's one error handler.
#include "wordgame/zinger.h"

#include "kit/stage_loop.h"
#include "wordgame/recovery.h"
#include "wordgame/stages.h"

namespace clv::zinger {

// Maps each stage to the function that runs it and returns the stage that function chose, so
// control passes from screen to screen by return value. make_zinger hands this function and
// handle_failure to the common stage loop, with Stage::Start as the first stage.
Stage run_stage(ZingerState& s, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return start_up(s);
        case Stage::Title:
            return title_screen(s);
        case Stage::WayOut:
            return way_out(s);
        case Stage::StartDrills:
            return start_drills(s);
        case Stage::Directions:
            return directions(s);
        case Stage::DrillMenu:
            return drill_menu(s);
        case Stage::AfterWordMenu:
            return after_word_menu(s);
        case Stage::CaseMenu:
            return case_menu(s);
        case Stage::GameStart:
            return game_start(s);
        case Stage::WordLoop:
            return word_loop(s);
        case Stage::ProgressCheck:
            return progress_check(s);
        case Stage::EndOfPass:
            return end_of_pass(s);
        case Stage::RetypeOffer:
            return retype_offer(s);
        case Stage::RetypePass:
            return retype_pass(s);
    }
    // Reached only by a value outside the enumerators, as each has its case; without a default, a
    // compiler can warn when a new Stage is not handled.
    return Stage::Start;
}

std::unique_ptr<clv::Program> make_zinger(clv::Machine& machine) {
    return make_stage_program(machine, Stage::Start, run_stage, handle_failure);
}

void register_program(clv::ProgramRegistry& registry) {
    // The files start_up reads on every start. USERWORD is not among them: it is read only when
    // user_words_on is 1.
    registry.add("zinger", "ZINGER.EXE", make_zinger,
                 {"CONTROLS", "WORDS3", "WORDS4", "WORDS5", "WORDS6"});
}

}  // namespace clv::zinger
