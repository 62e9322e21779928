// SPDX-License-Identifier: MIT
// The error analysis: the tally of the recorded errors by keyboard row and hand,
// the table, the advice on the worst key with what was typed in its place, and
// the re-run offer handed to the report card.
#include "drills/error_analysis.h"

#include <algorithm>

#include "drills/prompts.h"
#include "drills/stages.h"
#include "kit/box.h"

namespace clv::drills {

// Turns the last exercise's error records into a table and, where the rules allow, advice on one
// key. error_analysis cuts the records to the counted errors, tallies them by key group and shows
// the sums; find_advice then goes from the worst group to its worst key and the first exercise
// that practises it. The cut takes a negative total as 0 and returns a view into the caller's
// string, which must outlive it.
std::string_view examined_errors(std::string_view error_keys, int error_total) {
    const auto count = static_cast<std::size_t>(std::max(error_total, 0));
    return error_keys.substr(0, std::min(count, error_keys.size()));
}

// A blank is settled first, as index 0. A character found in no group is dropped, so the counts
// can add up to less than the number of errors.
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
                // Stopping at the first match keeps a key listed in two groups from being counted
                // twice.
                break;
            }
        }
    }
    return counts;
}

// The search starts at 1, so the space bar is never the worst group. The strict comparison keeps
// the lower group on a tie: 4 errors each in groups 3 and 7 give 3.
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
    // The 3 is for the whole group: one key missed twice and another once are enough.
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
    // record_error adds one character to both records per error, so an index means the same error
    // in each. For worst key r, errors "rtr" and typed "tyf" give "tf".
    for (std::size_t e = 0; e < errors.size() && e < typed_keys.size(); ++e) {
        if (errors[e] == advice.worst_key) advice.typed += typed_keys[e];
    }
    return advice;
}

// Topics hold six exercises each, and find_advice looks no further than exercise 18, so the last
// return covers 13-18.
std::string_view advised_topic(int exercise) {
    if (exercise <= 6) return "Beginning Letter Keys.";
    if (exercise <= 12) return "Advanced Letter Keys.";
    return "Numbers & Symbols.";
}

namespace {

constexpr std::string_view advice_tune = "MB ML O3 L16 C C#";
constexpr std::int64_t done_wait_ms = 2000;

void table_row(DrillsState& s, int row, std::string_view label, int left,
               std::optional<int> right = std::nullopt) {
    Screen& screen = s.m.screen();
    show(s, row, 23, label);
    screen.tab(39);
    screen.print_number(left);
    if (right) {
        screen.tab(49);
        screen.print_number(*right);
    }
}

// Each hand's figure adds two groups: 1 error in group 5 and 3 in group 6 show as 4 for the left
// hand of the middle row.
void show_table(DrillsState& s, const ErrorCounts& c) {
    draw_box(s.m.screen(), 2, 20, 18, 44);
    show(s, 3, 33, "Detailed Analysis of Errors");
    show(s, 5, 38, "Left       Right");
    show(s, 6, 38, "Hand       Hand");
    table_row(s, 8, "Number Row", c[13] + c[14], c[15] + c[16]);
    table_row(s, 10, "Top Row", c[1] + c[2], c[3] + c[4]);
    table_row(s, 13, "Middle Row", c[5] + c[6], c[7] + c[8]);
    table_row(s, 15, "Bottom Row", c[9] + c[10], c[11] + c[12]);
    table_row(s, 17, "Space Bar", c[0]);
}

void show_advice(DrillsState& s, const Advice& advice) {
    const std::string key(1, advice.worst_key);
    const std::string& title = s.exercise_titles[advice.exercise];
    show(s, 19, 10, "More practice is needed in typing the " + key + " key.");
    show(s, 20, 10,
         std::string("Please select main menu topic on ") +
             std::string(advised_topic(advice.exercise)));
    show(s, 21, 10, "Then select exercise on " + title);
    s.m.play(advice_tune);
    space_bar_prompt(s, screen_prompt);

    open_screen(s.m, {3, 5, 12, 55});
    show(s, 5, 8, "When attempting to type the ");
    show(s, 5, 36, key, Video::Reverse);
    show(s, 5, 37, " key, you typed:");
    show(s, 8, 8, advice.typed);
    show(s, 10, 8, "Re-typing the exercise on " + title);
    show(s, 11, 8, "will help reduce those errors.");
}

}  // namespace

Stage error_analysis(DrillsState& s) {
    s.step = Step::AnalysisTally;
    Screen& screen = s.m.screen();
    open_screen(s.m);
    // Cleared first, so that an earlier offer does not outlast an analysis that gives no advice.
    s.rerun_offer = false;
    s.practice_offer = s.options.practise_missed;
    // Kept now because the advice below overwrites exercise_number.
    s.analysed_exercise = s.exercise_number;
    show(s, 10, 28, "Analyzing!", Video::BlinkBright);

    const ExerciseResult& last = s.last_exercise;
    const std::string_view errors = examined_errors(last.error_keys, last.error_total);
    ErrorCounts counts{};
    // The counts stay zero here: the table is still drawn, and find_advice gives nothing because
    // its worst group has fewer than 3 errors.
    if (last.error_total < 1) {
        screen.clear();
        show(s, 1, 35, "No errors!");
    } else {
        if (last.error_total > 50) {
            show(s, 14, 5, "You made");
            screen.print_number(last.error_total);
            screen.print("errors.", End::Stay);
            show(s, 15, 5, "This will take a moment!");
        }
        counts = tally_errors(errors, s.key_rows);
        screen.clear();
        s.m.beep();
        show(s, 10, 28, "Done!");
        s.m.pause_ms(done_wait_ms);
        screen.clear();
    }

    s.step = Step::AnalysisTable;
    show_table(s, counts);

    s.step = Step::AnalysisAdvice;
    if (const auto advice = find_advice(s.exercise_number, errors, last.typed_keys, counts,
                                        s.key_rows, s.lesson_keys)) {
        show_advice(s, *advice);
        s.rerun_offer = true;
        s.exercise_number = advice->exercise;
        s.recommended_exercise = advice->exercise;
    }
    // Holds the second advice screen, or the table when there was no advice; the answer is not
    // used.
    space_bar_prompt(s, screen_prompt);
    return Stage::ReportCard;
}

}  // namespace clv::drills
