// SPDX-License-Identifier: MIT
// Readers of the course's files: the lesson files, and the mapping from topic
// and letter to exercise number and file name.
#include "drills/course_files.h"

#include <optional>

#include "classdir/items.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv::drills {

int exercise_number(int topic, char letter) {
    if (topic < 1 || topic > topic_count) return 0;
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter >= 'a' + exercises_per_topic) return 0;
    return (topic - 1) * exercises_per_topic + (letter - 'a') + 1;
}

int topic_of_exercise(int exercise) {
    if (exercise < 1 || exercise > lesson_exercise_count) return 0;
    return (exercise - 1) / exercises_per_topic + 1;
}

char letter_of_exercise(int exercise) {
    if (exercise < 1 || exercise > lesson_exercise_count) return '\0';
    return static_cast<char>('a' + (exercise - 1) % exercises_per_topic);
}

std::string lesson_file_name(int topic, std::string_view letter) {
    if (topic < 1 || topic > topic_count) return {};
    std::string name(topic_table[topic].stem);
    name += letter;
    return name;
}

std::array<std::string, lesson_line_count + 1> read_lesson(Disk& disk, std::string_view name) {
    std::optional<std::string> found = disk.find(name);
    if (!found) throw Failure(fail::file_not_found, std::string(name));
    return parse_lesson(disk.read(*found));
}

std::array<std::string, lesson_line_count + 1> parse_lesson(std::string_view bytes) {
    // Lines of any length (the editor of the user-made exam refuses none) are
    // cut to the columns they are typed in.
    std::array<std::string, lesson_line_count + 1> lines{};
    ItemReader reader(bytes);
    for (int n = 1; n <= lesson_line_count; ++n) lines[n] = reader.line_cut(lesson_line_columns);
    return lines;
}

}  // namespace clv::drills
