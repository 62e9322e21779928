// SPDX-License-Identifier: MIT
// The course's files as DRILLS and the students' workbook read them: the topic
// table, exercise numbers and lesson file names and the 24-line lesson files
// (the two menu files are read by classdir/menu_files.h). No screens here;
// callers set their own step numbers.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "classdir/menu_files.h"

namespace clv {
class Disk;
}

namespace clv::drills {

inline constexpr int exercises_per_topic = 6;
inline constexpr int lesson_exercise_count = 48;               // topics x letters a-f
inline constexpr int user_exam_number = exercise_title_count;  // the user-made exam, in place of 43
inline constexpr int lesson_line_count = 24;
inline constexpr int practice_line_count = 16;          // lines 17-24 are the progress check
inline constexpr std::size_t lesson_line_columns = 79;  // typed into screen columns 2-80

inline constexpr const char* user_exam_file = "USEREXAM";

struct Topic {
    std::string_view stem;  // lesson file names are stem + letter
    int target_speed = 0;   // words per minute
};

// Topics 1-8 (entry 0 unused).
inline constexpr std::array<Topic, topic_count + 1> topic_table{{
    {"", 0},
    {"BEG", 15},
    {"ADV", 20},
    {"NUM", 15},
    {"WORD", 20},
    {"SPEED", 25},
    {"BSN", 25},
    {"APPLY", 15},
    {"EXAM", 25},
}};

// The exercise number 1-48 of a topic 1-8 and a letter a-f (either case);
// 0 when either is out of range.
int exercise_number(int topic, char letter);
// The topic 1-8 of exercise 1-48, and its letter 'a'-'f'.
int topic_of_exercise(int exercise);
char letter_of_exercise(int exercise);
// The lesson file of a topic and letter: the stem followed directly by the letter
// as given ("BEG" and "a" give "BEGa"; the re-run path's "A" gives "BEGA").
std::string lesson_file_name(int topic, std::string_view letter);

// Lines 1-24 of a lesson file (entry 0 empty), found in the class directory
// without regard to letter case; further lines are ignored. A line longer than
// 79 characters (possible in a user-made exam) is cut to 79.
// Failures: 53 missing, 62 fewer than 24 lines.
std::array<std::string, lesson_line_count + 1> read_lesson(Disk& disk, std::string_view name);
// The same from the file's bytes (failure 62 for fewer than 24 lines).
std::array<std::string, lesson_line_count + 1> parse_lesson(std::string_view bytes);

}  // namespace clv::drills
