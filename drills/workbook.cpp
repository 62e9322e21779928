// The students' workbook, built line by line from the menu files and the 48
// lesson files: the same text the exercises expect, numbered as DRILLS counts it.
#include "drills/workbook.h"

#include <cstdio>

#include "drills/course_files.h"

namespace clv::drills {

namespace {

// " 7  text" for a practice line, "17* text" for a line of the progress check.
std::string numbered(int n, const std::string& text) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%2d%c ", n, n > practice_line_count ? '*' : ' ');
    return prefix + text;
}

std::string rule(std::size_t width, char c) { return std::string(width, c); }

}  // namespace

std::vector<std::string> workbook_lines(Disk& data) {
    const auto topics = read_main_menu(data);
    const auto titles = read_sub_menu(data);

    std::vector<std::string> out{
        "CLAVITOR TYPING COURSE",
        "The Students' Workbook",
        "",
        "Type each line exactly as it stands here, then press Enter.",
        "Lines 1 to 16 of an exercise are practice. The lines marked * (17 to 24)",
        "are the progress check: they are timed and scored against the topic's",
        "target speed.",
    };
    for (int topic = 1; topic <= topic_count; ++topic) {
        const char topic_letter = static_cast<char>('a' + topic - 1);
        std::string heading = "Topic " + std::string(1, topic_letter) + ": " + topics[topic] +
                              " (target " + std::to_string(topic_table[topic].target_speed) +
                              " words per minute)";
        out.push_back("");
        out.push_back(rule(heading.size(), '='));
        out.push_back(heading);
        out.push_back(rule(heading.size(), '='));
        for (int i = 0; i < exercises_per_topic; ++i) {
            const char letter = static_cast<char>('a' + i);
            const int exercise = exercise_number(topic, letter);
            std::string title = "Exercise " + std::string(1, letter) + ": " + titles[exercise];
            out.push_back("");
            out.push_back(title);
            out.push_back(rule(title.size(), '-'));
            const auto lines = read_lesson(data, lesson_file_name(topic, std::string(1, letter)));
            for (int n = 1; n <= lesson_line_count; ++n) out.push_back(numbered(n, lines[n]));
        }
    }
    return out;
}

}  // namespace clv::drills
