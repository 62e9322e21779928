// SPDX-License-Identifier: MIT
// The needs-help rules.
#include "classdir/needs_help.h"

#include <map>

namespace clv {

// Counts one day's results below target for each exercise, then tests a seat's facts against the
// limits and returns the first reason that applies. most_below_target takes its targets from
// exercise_target_speed, and its result has the form needs_help reads from SeatFacts.
int exercise_target_speed(int exercise) {
    static constexpr int topic_targets[] = {15, 20, 15, 20, 25, 25, 15, 25};
    // Handled before the division, since (49 - 1) / 6 is 8, past the table's last index 7.
    if (exercise == 49) return topic_targets[7];
    if (exercise < 1 || exercise > 49) return 0;
    return topic_targets[(exercise - 1) / 6];
}

std::optional<BelowTarget> most_below_target(const std::vector<HistoryEntry>& results,
                                             std::string_view today) {
    std::map<int, int> below;
    for (const HistoryEntry& e : results) {
        if (e.when.size() < 10 || std::string_view(e.when).substr(0, 10) != today) continue;
        const int target = exercise_target_speed(e.exercise);
        if (target > 0 && e.speed < target) ++below[e.exercise];
    }
    std::optional<BelowTarget> most;
    for (const auto& [exercise, times] : below) {
        // The map runs by rising exercise number, so on equal counts the strict comparison keeps
        // the lowest.
        if (!most || times > most->times) most = BelowTarget{exercise, times};
    }
    return most;
}

std::optional<NeedsHelp> needs_help(const SeatFacts& f, const HelpLimits& limits) {
    if (f.below_target && f.below_target->times >= limits.below_target_times) {
        return NeedsHelp{HelpReason::BelowTarget, "Ex " + std::to_string(f.below_target->exercise) +
                                                      " below target x" +
                                                      std::to_string(f.below_target->times)};
    }
    if (f.recent_errors && f.recent_characters && *f.recent_characters > 0 &&
        *f.recent_errors * 100 > limits.errors_per_100 * *f.recent_characters) {
        // Rounded to the nearest for display only: 21 errors in 208 characters pass a limit of 10
        // (2100 > 2080), yet show as 2204 / 208 = 10.
        const int per_100 =
            (*f.recent_errors * 100 + *f.recent_characters / 2) / *f.recent_characters;
        return NeedsHelp{HelpReason::Errors, std::to_string(per_100) + " errors per 100"};
    }
    if (f.in_exercise && f.idle_minutes && *f.idle_minutes > limits.idle_minutes) {
        return NeedsHelp{HelpReason::Idle, "idle " + std::to_string(*f.idle_minutes) + " min"};
    }
    return std::nullopt;
}

}  // namespace clv
