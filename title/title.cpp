// SPDX-License-Identifier: MIT
// TITLE as a program of the suite, run by the common stage loop.
#include "title/title.h"

#include "kit/stage_loop.h"
#include "title/title_recovery.h"
#include "title/title_stages.h"

namespace clv::title {

Stage run_stage(TitleState& s, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return opening(s);
        case Stage::SecondScreen:
            return second_screen(s);
        case Stage::StartDrills:
            esc_exit(s);
    }
    return Stage::Start;
}

std::unique_ptr<clv::Program> make_title(clv::Machine& machine) {
    return make_stage_program(machine, Stage::Start, run_stage, handle_failure);
}

void register_program(clv::ProgramRegistry& registry) { registry.add("title", "", make_title); }

}  // namespace clv::title
