// SPDX-License-Identifier: MIT
// Who needs help now: the rules the instructor's board marks a seat by, and the
// register export may show. Pure: the facts come from a seat's presence file
// and the class history; the limits from the class options (OPTIONS).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classdir/history.h"

namespace clv {

// The limits, as OPTIONS sets them (help-below-target, help-errors, help-idle);
// a class without those lines has these.
struct HelpLimits {
    int below_target_times = 2;  // the same exercise ended below target this often today
    int errors_per_100 = 10;     // more errors per 100 characters on the last two scored lines
    int idle_minutes = 3;        // no key for longer, inside an exercise
    bool operator==(const HelpLimits&) const = default;
};

// The target speed (words per minute) of an exercise: its topic's (1-6 15,
// 7-12 20, 13-18 15, 19-24 20, 25-36 25, 37-42 15, 43-48 and 49 25); 0 for
// none (a practice drill).
int exercise_target_speed(int exercise);

// The exercise a student ended below its target most often today, and how often.
struct BelowTarget {
    int exercise = 0;
    int times = 0;
    bool operator==(const BelowTarget&) const = default;
};
// Over `results` (one student's), those dated `today` (YYYY-MM-DD, local).
std::optional<BelowTarget> most_below_target(const std::vector<HistoryEntry>& results,
                                             std::string_view today);

struct SeatFacts {
    bool in_exercise = false;
    std::optional<int> idle_minutes;  // since the last key; none: not known
    // Errors and characters of the last two scored lines together; none: fewer
    // than two were typed.
    std::optional<int> recent_errors;
    std::optional<int> recent_characters;
    std::optional<BelowTarget> below_target;
};

enum class HelpReason { BelowTarget, Errors, Idle };
struct NeedsHelp {
    HelpReason reason;
    std::string text;  // what the board shows after the mark, at most 24 characters
    bool operator==(const NeedsHelp&) const = default;
};

// The first rule a seat meets (below target, then errors, then idle), or nothing.
std::optional<NeedsHelp> needs_help(const SeatFacts& facts, const HelpLimits& limits);

}  // namespace clv
