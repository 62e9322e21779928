// TITLE and HELLO as programs of the suite, run by the common stage loop.
#include "title/title.h"

#include "common/stage_loop.h"
#include "title/hello.h"
#include "title/sequence.h"

namespace clv::title {

namespace {

Stage run_title_stage(TitleState& s, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return opening(s);
        case Stage::SecondScreen:
            return second_screen(s);
    }
    return Stage::Start;
}

}  // namespace

std::unique_ptr<clv::Program> make_title(clv::Machine& machine) {
    return make_stage_program(machine, Stage::Start, run_title_stage, handle_failure);
}

std::unique_ptr<clv::Program> make_hello(clv::Machine& machine) {
    return make_stage_program(machine, HelloStage::Start, run_hello_stage, handle_hello_failure);
}

void register_program(clv::ProgramRegistry& registry) {
    registry.add("title", "", make_title);
    registry.add("hello", "HELLO.EXE", make_hello);
}

}  // namespace clv::title
