// The exercise engine of DRILLS: loading a lesson, typing it, scoring, the
// progress check, the error analysis and the program's error handler.
#pragma once

#include "failure.h"
#include "state.h"

namespace clv::drills {

// Read the chosen exercise's lesson file (or the user-made exam); then Exercise.
Stage load_exercise(DrillsState& s);
// The exercise runner from its opening screen through the 24th line.
Stage run_exercise(DrillsState& s);
// Average, bands, arrow, tunes, messages and the record question.
Stage progress_check(DrillsState& s);
// Write the progress file with the result stored in the student's slots.
Stage record_result(DrillsState& s);
// The analysis of the keys missed in the progress check.
Stage error_analysis(DrillsState& s);
// The one error handler: message, key, and where to go on.
Stage handle_failure(DrillsState& s, const Failure& failure);

}  // namespace clv::drills
