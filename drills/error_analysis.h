// SPDX-License-Identifier: MIT
// The rules of the error analysis: the tally of the recorded errors by keyboard
// row, hand and shift, and the advice on the single worst key. Pure functions;
// the screens that show them are in error_analysis.cpp.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace clv::drills {

// Index 0 the space bar, 1-16 the key groups of `key_rows`.
using ErrorCounts = std::array<int, 17>;
using KeyRows = std::array<std::string, 17>;
using LessonKeys = std::array<std::string, 19>;

// The entries 1..error_total of `error_keys` (fewer when it is shorter).
std::string_view examined_errors(std::string_view error_keys, int error_total);

// Count each examined error for the space bar or the first group that holds it.
ErrorCounts tally_errors(std::string_view errors, const KeyRows& key_rows);

// The group with the largest count (the lowest on equal counts), 1-16.
int worst_group(const ErrorCounts& counts);

struct Advice {
    char worst_key = 0;
    int exercise = 0;   // the exercise 1-18 that practises it
    std::string typed;  // what was typed each time the worst key was expected
};

// Advice on the worst key, or none: only past exercise 3, for a worst group of
// at least 3 errors that is not a shifted letter group, and when some exercise
// practises the worst key.
std::optional<Advice> find_advice(int exercise_number, std::string_view errors,
                                  std::string_view typed_keys, const ErrorCounts& counts,
                                  const KeyRows& key_rows, const LessonKeys& lesson_keys);

// The topic the advice sends the student to, by the recommended exercise.
std::string_view advised_topic(int exercise);

}  // namespace clv::drills
