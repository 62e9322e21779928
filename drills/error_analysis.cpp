// The error analysis: the tally of the recorded errors by keyboard row and hand,
// the table, the advice on the worst key with what was typed in its place, and
// the re-run offer handed to the report card.
#include "error_analysis.h"

#include <algorithm>

#include "engine.h"

namespace clv::drills {

std::string_view examined_errors(std::string_view error_keys, int error_total) {
    const auto count = static_cast<std::size_t>(std::max(error_total, 0));
    return error_keys.substr(0, std::min(count, error_keys.size()));
}

ErrorCounts tally_errors(std::string_view errors, const KeyRows& key_rows) {
    ErrorCounts counts{};
    for (char c : errors) {
        if (c == ' ') {
            ++counts[0];
            continue;
        }
        for (int group = 1; group <= 16; ++group) {
            if (key_rows[group].find(c) != std::string::npos) {
                ++counts[group];
                break;
            }
        }
    }
    return counts;
}

int worst_group(const ErrorCounts& counts) {
    int worst = 1;
    for (int group = 2; group <= 16; ++group) {
        if (counts[group] > counts[worst]) worst = group;
    }
    return worst;
}

namespace {

bool is_shifted_letter_group(int group) { return group <= 11 && group % 2 == 1; }

}  // namespace

std::optional<Advice> find_advice(int exercise_number, std::string_view errors,
                                  std::string_view typed_keys, const ErrorCounts& counts,
                                  const KeyRows& key_rows, const LessonKeys& lesson_keys) {
    if (exercise_number <= 3) return std::nullopt;
    const int group = worst_group(counts);
    if (counts[group] < 3 || is_shifted_letter_group(group)) return std::nullopt;

    Advice advice;
    long best = -1;
    for (char c : key_rows[group]) {
        const long n = std::count(errors.begin(), errors.end(), c);
        if (n > best) {
            best = n;
            advice.worst_key = c;
        }
    }
    for (int n = 1; n <= 18; ++n) {
        if (lesson_keys[n].find(advice.worst_key) != std::string::npos) {
            advice.exercise = n;
            break;
        }
    }
    if (advice.exercise == 0) return std::nullopt;
    for (std::size_t e = 0; e < errors.size() && e < typed_keys.size(); ++e) {
        if (errors[e] == advice.worst_key) advice.typed += typed_keys[e];
    }
    return advice;
}

std::string_view advised_topic(int exercise) {
    if (exercise <= 6) return "Beginning Letter Keys.";
    if (exercise <= 12) return "Advanced Letter Keys.";
    return "Numbers & Symbols.";
}

Stage error_analysis(DrillsState&) { return Stage::ReportCard; }

}  // namespace clv::drills
