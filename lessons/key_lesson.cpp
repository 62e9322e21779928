// SPDX-License-Identifier: MIT
// The key-by-key lesson as a program: its stages in order, and its error handler.
#include "lessons/key_lesson.h"

#include "kit/stage_loop.h"
#include "lessons/key_lesson_recovery.h"
#include "lessons/key_lesson_stages.h"
#include "lessons/key_lesson_state.h"

namespace clv::lessons::key_lesson {

namespace {

// The returned stage is what StageProgram::run passes in on its next turn. A Failure thrown by a
// stage passes through here to handle_failure, which picks the next stage instead.
Stage run_stage(KeyLessonState& s, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return title(s);
        case Stage::Opening:
            return opening(s);
        case Stage::Instructions:
            return instructions(s);
        case Stage::Pass:
            return pass(s);
        case Stage::CorrectionQuestion:
            return correction_question(s);
        case Stage::RepeatQuestion:
            return repeat_question(s);
        case Stage::Hello:
            return start_hello(s);
    }
    // Reached only by a value no case names; going to Start also makes the loop build a fresh
    // state.
    return Stage::Start;
}

}  // namespace

// `design` is held by reference and used again at each restart, so a temporary must not be passed.
std::unique_ptr<Program> make_key_lesson(Machine& machine, const LessonDesign& design) {
    return make_stage_program(machine, design, Stage::Start, run_stage, handle_failure);
}

}  // namespace clv::lessons::key_lesson
