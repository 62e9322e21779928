// SPDX-License-Identifier: MIT
// Where DRILLS goes on after a failure, decided from the failure, the failing
// step and whether the exercise is the user-made exam alone (recovery_for), and
// the one error handler that draws it below "A computer error has occurred.".
#pragma once

#include <string>

#include "drills/prompts.h"
#include "drills/state.h"
#include "machine/failure.h"

namespace clv::drills {

struct Recovery {
    // The failure in the student's words at row 8, from column `message_col`;
    // empty for none.
    std::string message;
    int message_col = 10;
    // "User created exam not on diskette." at row 10, column 1.
    bool user_exam_note = false;
    // The press-any-key step after the message.
    bool press_any_key = false;
    // The last exercise's error records emptied after that key.
    bool clear_records = false;
    // The space-bar prompt before the restart, at `prompt`: where the failing
    // step's screen has it.
    bool space_bar = false;
    PromptPosition prompt = screen_prompt;
    // The general path: the "program bug" line with the step's number, the note
    // to the student and the press-any-key step.
    bool bug_report = false;
    // While the settings are read, every restart meets the same file again:
    // "Esc to quit." at row 23 and Esc at a press-any-key step ends the suite.
    bool esc_to_quit = false;
    Stage resume = Stage::Start;

    bool operator==(const Recovery&) const = default;
};

Recovery recovery_for(const Failure& failure, Step step, bool user_exam);

// The one error handler: message, key, and where to go on.
Stage handle_failure(DrillsState& s, const Failure& failure);

}  // namespace clv::drills
