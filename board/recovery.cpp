// SPDX-License-Identifier: MIT
// The board's one error handler.
#include "board/recovery.h"

#include <variant>

#include "kit/prompts.h"

namespace clv::board {

namespace {

// Turns a failure into the stage the board goes on at: handle_failure gives recover these texts,
// the choice recovery_for makes and the number of the step under way, then reads a stage out of
// the answer.
constexpr ErrorScreen error_screen{
    .headline = {5, 10, "A computer error has occurred."},
    .message_row = 8,
    .not_on_disk = {10, 10, "That file is not there."},
    .bug = {{{12, 10, "You found a bug in the program in line"},
             {13, 10, "Please write down exactly what keystrokes"},
             {14, 10, "you made, and report them."},
             {15, 10, "Then the board starts again."}}},
    .escape = {{{23, 2, "Esc", Video::Reverse}, {23, 5, " to quit."}}},
};

}  // namespace

Recovery recovery_for(const Failure& failure, Step step) {
    (void)step;
    Recovery r;
    r.notice = Notice::ProgramBug;
    // The not-ready code alone gets a text; the notice, the resume stage and the escape are the
    // same for every failure.
    r.message = failure.code() == fail::not_ready ? "The class directory is not ready." : "";
    r.resume = Stage::Start;
    r.on_escape = Exit::EndSuite;
    return r;
}

Stage handle_failure(BoardState& s, const Failure& failure) {
    const ErrorKeys keys{.read = [&s] { return error_screen_key(s.m); }, .after_key = [] {}};
    const GoOn<Stage> next =
        recover(s.m, error_screen, recovery_for(failure, s.step), step_number(s.step), keys);
    // Whichever Exit comes back, the board quits.
    return std::holds_alternative<Exit>(next) ? Stage::Quit : std::get<Stage>(next);
}

}  // namespace clv::board
