// SPDX-License-Identifier: MIT
// The scoring rules of an exercise: the speed of a timed line, its net speed,
// the average over the eight progress-check lines and the band of that average
// against the topic's target speed. Pure functions, no screen.
#pragma once

#include <string_view>

namespace clv::drills {

// The lines that are timed and scored, and how many there are.
inline constexpr int first_scored_line = 17;
inline constexpr int last_line = 24;
inline constexpr int scored_lines = 8;
// From this exercise on the net speed (speed less errors) is what counts.
inline constexpr int first_net_speed_exercise = 31;

// Whole words a minute for `chars` characters typed in `elapsed_seconds`
// (five characters a word, rounded down). A time of 0 or less counts as one
// second, so a very short line still gets a finite speed.
int line_speed(int chars, long elapsed_seconds);

// The speed less the line's errors, never below 0.
int net_speed(int speed, int errors);

// What a scored line adds to the exercise's speed sum.
int counted_speed(int exercise_number, int speed, int errors);

// The sum of the scored lines' speeds divided by 8 (skipped lines included),
// rounded to the nearest whole number; an exact half goes up.
int average_speed(int speed_sum);

// Band 1-6 of the average against the target (6: far above it with no errors).
int speed_band(int average, int target, int error_total);

// The column at which the arrow stops for a band.
int arrow_column(int band);

// The band's tune, and whether it is played with the given `tunes_on`.
std::string_view band_tune(int band);
bool band_tune_due(int band, int tunes_on);

}  // namespace clv::drills
