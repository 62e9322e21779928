// Loading an exercise: the topic's file stem and target speed, the user-made
// exam in place of exercise 43, and the 24 lines read into the state.
#include <array>
#include <cctype>
#include <string>

#include "disk.h"
#include "engine.h"
#include "items.h"

namespace clv::drills {

namespace {

struct Topic {
    const char* stem;
    int target_speed;
};

constexpr std::array<Topic, 9> topics{{
    {"", 0},
    {"BEG", 15}, {"ADV", 20}, {"NUM", 15}, {"WORD", 20},
    {"SPEED", 25}, {"BSN", 25}, {"APPLY", 15}, {"EXAM", 25},
}};

constexpr int user_exam_replaces = 43;
constexpr int user_exam_number = 49;
constexpr std::size_t max_line_chars = 79;

}  // namespace

const std::string& exercise_title(const DrillsState& s) {
    static const std::string none;
    const int n = s.exercise_number;
    return n >= 1 && n < static_cast<int>(s.exercise_titles.size()) ? s.exercise_titles[n] : none;
}

Stage load_exercise(DrillsState& s) {
    const int topic = s.topic_number;
    const char letter = s.exercise_letter.empty() ? 'a' : s.exercise_letter[0];
    const int position = std::tolower(static_cast<unsigned char>(letter)) - 'a' + 1;
    if (topic < 1 || topic > 8 || position < 1 || position > 6)
        throw Failure(fail::illegal_call, "no such exercise");

    s.target_speed = topics[topic].target_speed;
    std::string name = std::string(topics[topic].stem) + letter;
    s.exercise_number = (topic - 1) * 6 + position;
    s.step = steps::read_lesson;
    if (s.exercise_number == user_exam_replaces && s.settings.user_exams_on == 1) {
        name = "USEREXAM";
        s.exercise_number = user_exam_number;
        s.step = steps::read_user_exam;
    }

    Disk& disk = s.m.disk();
    const std::string bytes = disk.read(disk.find(name).value_or(name));
    ItemReader reader(bytes);
    for (int line = 1; line <= 24; ++line) {
        std::string text = reader.line();
        // Lines are typed into columns 2-80.
        if (text.size() > max_line_chars) text.resize(max_line_chars);
        s.exercise_lines[line] = std::move(text);
    }
    return Stage::Exercise;
}

}  // namespace clv::drills
