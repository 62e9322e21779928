// SPDX-License-Identifier: MIT
// Loading an exercise: the topic's file stem and target speed, the user-made
// exam in place of exercise 43, and the 24 lines read into the state.
#include <string>

#include "classdir/history.h"
#include "drills/course_files.h"
#include "drills/stages.h"
#include "machine/failure.h"

namespace clv::drills {

namespace {

constexpr int user_exam_replaces = 43;

}  // namespace

const std::string& exercise_title(const DrillsState& s) {
    static const std::string none;
    static const std::string practice = "Missed keys practice";
    const int n = s.exercise_number;
    if (is_practice(n)) return practice;
    return n >= 1 && n < static_cast<int>(s.exercise_titles.size()) ? s.exercise_titles[n] : none;
}

Stage load_exercise(DrillsState& s) {
    s.step = Step::ReadLesson;
    const int topic = s.topic_number;
    const char letter = s.exercise_letter.empty() ? '\0' : s.exercise_letter[0];
    const int number = exercise_number(topic, letter);
    if (number == 0) throw Failure(fail::illegal_call, "no such exercise");

    s.target_speed = topic_table[topic].target_speed;
    std::string name = lesson_file_name(topic, s.exercise_letter);
    s.exercise_number = number;
    if (number == user_exam_replaces && s.settings.user_exams_on == 1) {
        name = user_exam_file;
        s.exercise_number = user_exam_number;
        s.step = Step::ReadUserExam;
    }
    const auto lines = read_lesson(s.m.disk(), name);
    for (int line = 1; line <= lesson_line_count; ++line) s.exercise_lines[line] = lines[line];
    return Stage::Exercise;
}

}  // namespace clv::drills
