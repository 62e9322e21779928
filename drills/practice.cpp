// SPDX-License-Identifier: MIT
// The practice drill of the keys a student misses: made from the course's
// lesson files and the student's recent results in the history, typed and
// scored by the exercise runner, its result kept in the history alone.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "classdir/history.h"
#include "drills/course_files.h"
#include "drills/error_analysis.h"
#include "drills/practice_lines.h"
#include "drills/prompts.h"
#include "drills/scoring.h"
#include "drills/stages.h"
#include "machine/failure.h"

namespace clv::drills {

namespace {

// The results of the student's that the drill is made from: the latest ten,
// as many as the register keeps.
constexpr std::size_t recent_results = 10;

// Lines 1-24 of every lesson file of the course there is; a file that is
// missing or too short gives none.
std::vector<std::string> course_lines(Disk& disk) {
    std::vector<std::string> lines;
    for (int n = 1; n <= lesson_exercise_count; ++n) {
        const std::string name =
            lesson_file_name(topic_of_exercise(n), std::string(1, letter_of_exercise(n)));
        try {
            const auto lesson = read_lesson(disk, name);
            lines.insert(lines.end(), lesson.begin() + 1, lesson.end());
        } catch (const Failure& f) {
            if (f.code() != fail::file_not_found && f.code() != fail::input_past_end) throw;
        }
    }
    return lines;
}

// The keys missed in the student's latest results, summed, most missed first.
MissedKeys recent_missed_keys(Disk& disk, const std::string& student) {
    const std::optional<std::string> log = disk.read_log(history_file);
    if (!log) return {};
    std::vector<HistoryEntry> own;
    for (HistoryEntry& e : parse_history(*log)) {
        if (e.student == student) own.push_back(std::move(e));
    }
    const std::size_t from = own.size() > recent_results ? own.size() - recent_results : 0;
    int counts[256] = {};
    for (std::size_t i = from; i < own.size(); ++i) {
        for (const MissedKey& m : own[i].missed) counts[m.key] += m.count;
    }
    MissedKeys missed;
    for (int c = 0; c < 256; ++c) {
        if (counts[c] > 0) missed.push_back({static_cast<unsigned char>(c), counts[c]});
    }
    return missed;
}

// The exercise after the one analysed, else after the student's latest in the
// register; exercise 1 for a student with none, exercise 48 after the last.
int next_exercise(const DrillsState& s) {
    int base = s.analysed_exercise;
    if (base < 1 || base > lesson_exercise_count) {
        base = 0;
        for (const Slot& slot : s.students[static_cast<std::size_t>(s.current_student - 1)].slots) {
            if (slot.exercise >= 1 && slot.exercise <= lesson_exercise_count) base = slot.exercise;
        }
    }
    return std::min(base + 1, lesson_exercise_count);
}

Stage offer_next_exercise(DrillsState& s) {
    s.step = Step::HubScreen;
    Screen& screen = s.m.screen();
    screen.clear();
    const int n = next_exercise(s);
    show(s, 10, 10, "Too few keys missed yet for a drill of them.");
    show(s, 12, 10, "Type the exercise on " + s.exercise_titles[n] + " instead  Y/N? ");
    s.m.flush_keys();
    if (answer_of(s.m.get_key()) != Answer::Yes) return Stage::MainMenu;
    s.topic_number = topic_of_exercise(n);
    s.exercise_letter = std::string(
        1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter_of_exercise(n)))));
    s.exercise_number = n;
    screen.clear();
    show(s, 10, 28, "Thank you!");
    drill_pause(s);
    return Stage::LoadExercise;
}

std::size_t longest_line(const std::vector<std::string>& lines) {
    std::size_t most = 0;
    for (const std::string& line : lines) most = std::max(most, line.size());
    return std::min(most, lesson_line_columns);
}

}  // namespace

Stage practice_drill(DrillsState& s) {
    s.step = Step::ReadPractice;
    if (s.current_student < 1 || s.current_student > student_count)
        throw Failure(fail::illegal_call, "no student signed in");
    const std::string& name = s.students[static_cast<std::size_t>(s.current_student - 1)].name;
    const MissedKeys missed = recent_missed_keys(s.m.disk(), name);
    const std::vector<std::string> course = course_lines(s.m.disk());
    const std::vector<std::string> words = course_words(course);
    const std::size_t width = longest_line(course);
    const auto seed = static_cast<std::uint64_t>(s.m.now_ms());
    const std::vector<std::string> lines =
        practice_lines(missed, words, width, practice_line_total, seed);
    if (lines.empty()) return offer_next_exercise(s);

    s.step = Step::HubScreen;
    // The drill is the progress check of an exercise: lines 17-24, timed and
    // scored; the target is that of the topic of the exercise analysed.
    s.exercise_lines = {};
    for (int i = 0; i < practice_line_total; ++i) {
        const int line = first_scored_line + i;
        s.exercise_lines[static_cast<std::size_t>(line)] = lines[static_cast<std::size_t>(i)];
    }
    const int analysed = s.analysed_exercise;
    const bool lesson = analysed >= 1 && analysed <= lesson_exercise_count;
    s.target_speed = topic_table[lesson ? topic_of_exercise(analysed) : 1].target_speed;
    s.exercise_number = practice_exercise;

    std::string keys;
    for (char c : practised_keys(missed, words, width))
        keys += std::string(keys.empty() ? "" : "  ") + c;
    s.m.screen().clear();
    show(s, 10, 10, "A drill of the keys you miss most:");
    show(s, 12, 10, keys, Video::Reverse);
    drill_pause(s);
    return Stage::Exercise;
}

void record_practice(DrillsState& s) {
    s.step = Step::WriteProgress;
    const std::string& name = s.students[static_cast<std::size_t>(s.current_student - 1)].name;
    const ExerciseResult& r = s.last_exercise;
    const Seat& seat = s.m.seat();
    const HistoryEntry entry{iso_8601(s.m.local_time()),
                             name,
                             practice_exercise,
                             r.average_speed,
                             r.error_total,
                             r.scored_characters,
                             seat.login,
                             seat.host,
                             count_missed_keys(examined_errors(r.error_keys, r.error_total))};
    s.m.disk().append_log(history_file, format_history_line(entry));
}

}  // namespace clv::drills
