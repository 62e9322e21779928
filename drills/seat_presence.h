// SPDX-License-Identifier: MIT
// What DRILLS tells the seat's presence file: the student and the screen, the
// exercise and its line, and the last line's speed and errors. Each call writes
// only when the file would change, and never fails.
#pragma once

#include "drills/state.h"

namespace clv::drills {

// A stage begins: who is signed in, and whether an exercise is under way.
void presence_at_stage(DrillsState& s, Stage stage);
// Line `number` of the exercise ended; `scored` when it counts, with its
// speed, errors and characters.
void presence_at_line(DrillsState& s, int number, bool scored, int speed, int errors, int chars);
// A key typed in the exercise (the file changes at most once a minute).
void presence_at_key(DrillsState& s);

}  // namespace clv::drills
