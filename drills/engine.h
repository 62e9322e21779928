// The exercise engine of DRILLS: loading a lesson, typing it, scoring, the
// progress check, the error analysis and the program's error handler.
#pragma once

#include <string_view>

#include "common/failure.h"
#include "drills/state.h"

namespace clv::drills {

// Most entries error_keys and typed_keys hold; one more is failure 15.
inline constexpr std::size_t max_error_entries = 255;

// The line of the arrow shot at the target: two blanks, ">>>", four double
// horizontal lines and the point.
inline constexpr std::string_view arrow = "  >>>\xCD\xCD\xCD\xCD>";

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

// The title of the current exercise (empty for a number outside 1-49).
const std::string& exercise_title(const DrillsState& s);

// Append one error: the expected character and the key typed instead. A 256th
// entry is failure 15.
void record_error(DrillsState& s, char expected, const Key& typed);

}  // namespace clv::drills
