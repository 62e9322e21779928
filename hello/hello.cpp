// SPDX-License-Identifier: MIT
// HELLO as a program of the suite, run by the common stage loop.
#include "hello/hello.h"

#include "hello/hello_recovery.h"
#include "hello/hello_stages.h"
#include "kit/stage_loop.h"

namespace clv::title::hello {

Stage run_stage(HelloState& s, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return start_up(s);
        case Stage::Menu:
            return menu(s);
        case Stage::Launch:
            launch(s, *s.starting);
        case Stage::Quit:
            quit(s);
    }
    return Stage::Start;
}

std::unique_ptr<clv::Program> make_hello(clv::Machine& machine) {
    return make_stage_program(machine, Stage::Start, run_stage, handle_failure);
}

void register_program(clv::ProgramRegistry& registry) {
    registry.add("hello", "HELLO.EXE", make_hello);
}

}  // namespace clv::title::hello
