// SPDX-License-Identifier: MIT
// KEYTOUR as a program: its stages in order, and its error handler.
#include <memory>

#include "kit/stage_loop.h"
#include "lessons/keytour_recovery.h"
#include "lessons/keytour_stages.h"
#include "lessons/keytour_state.h"
#include "lessons/lessons.h"

namespace clv::lessons {

namespace {

using keytour::KeytourState;
using keytour::Stage;

// Runs the tour as a chain of stages over one KeytourState, where the function called for a stage
// returns the next one. The usual path is Start, Keyboard, TextScreens, Lettrix; Hello comes only
// from handle_failure, when the student leaves the error screen with Esc.
Stage run_stage(KeytourState& s, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return keytour::title(s);
        case Stage::Keyboard:
            return keytour::keyboard(s);
        case Stage::TextScreens:
            return keytour::text_screens(s);
        case Stage::Lettrix:
            return keytour::start_lettrix(s);
        case Stage::Hello:
            return keytour::start_hello(s);
    }
    // Every enumerator returns above, so this serves only a value outside the enum.
    return Stage::Start;
}

}  // namespace

std::unique_ptr<Program> make_keytour(Machine& machine) {
    return make_stage_program(machine, Stage::Start, run_stage, keytour::handle_failure);
}

}  // namespace clv::lessons
