// SPDX-License-Identifier: MIT
// The course file readers: exercise numbers and file names, the menu files and
// the lesson files as DRILLS loads them, with their failures.
#include "drills/course_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "machine/failure.h"
#include "sim/sim_machine.h"

namespace clv::drills {
namespace {

std::string lines(int count, const std::string& prefix = "line ") {
    std::string bytes;
    for (int i = 1; i <= count; ++i) bytes += prefix + std::to_string(i) + "\r\n";
    return bytes;
}

TEST(CourseFiles, TopicAndLetterGiveExerciseNumberFileAndTargetSpeed) {
    struct Case {
        int topic;
        char letter;
        int exercise;
        const char* file;
        int target_speed;
    };
    const Case cases[] = {
        {1, 'a', 1, "BEGa", 15},    {2, 'c', 9, "ADVc", 20},    {3, 'd', 16, "NUMd", 15},
        {4, 'f', 24, "WORDf", 20},  {5, 'a', 25, "SPEEDa", 25}, {6, 'b', 32, "BSNb", 25},
        {7, 'e', 41, "APPLYe", 15}, {8, 'a', 43, "EXAMa", 25},  {3, 'B', 14, "NUMB", 15},
    };
    // A topic has six letters, a to f, so topic 2, letter 'c' is 6 + 3 = 9. The case with 'B'
    // gives the number of 'b' but keeps the capital in the file name; `| 0x20` makes it lower case
    // for the way back.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.topic) + c.letter);
        EXPECT_EQ(exercise_number(c.topic, c.letter), c.exercise);
        EXPECT_EQ(lesson_file_name(c.topic, std::string(1, c.letter)), c.file);
        EXPECT_EQ(topic_table[c.topic].target_speed, c.target_speed);
        EXPECT_EQ(topic_of_exercise(c.exercise), c.topic);
        EXPECT_EQ(letter_of_exercise(c.exercise), c.letter | 0x20);
    }
    EXPECT_EQ(exercise_number(1, 'g'), 0);
    EXPECT_EQ(exercise_number(0, 'a'), 0);
    EXPECT_EQ(exercise_number(9, 'a'), 0);
    EXPECT_EQ(topic_of_exercise(user_exam_number), 0);
    EXPECT_EQ(lesson_file_name(9, "a"), "");
}

TEST(CourseFiles, MenusAreReadLineByLineWholeAndUnchanged) {
    SimMachine sim;
    sim.put_file("MAINMENU", " Leading blank, and a comma\r\n\"Quoted\" title\r\n" + lines(7));
    sim.put_file("SUBMENU", lines(49, "Exercise ") + "beyond the 49th\r\n");
    auto topics = read_main_menu(sim.disk());
    EXPECT_EQ(topics[1], " Leading blank, and a comma");
    EXPECT_EQ(topics[2], "\"Quoted\" title");
    EXPECT_EQ(topics[8], "line 6");
    auto titles = read_sub_menu(sim.disk());
    EXPECT_EQ(titles[1], "Exercise 1");
    EXPECT_EQ(titles[49], "Exercise 49");
}

TEST(CourseFiles, MenuFilesFailAsTheReaderRaises) {
    SimMachine sim;
    EXPECT_EQ(failure_code_of([&] { read_main_menu(sim.disk()); }), fail::file_not_found);
    sim.put_file("MAINMENU", lines(7));
    EXPECT_EQ(failure_code_of([&] { read_main_menu(sim.disk()); }), fail::input_past_end);
    sim.put_file("SUBMENU", lines(48));
    EXPECT_EQ(failure_code_of([&] { read_sub_menu(sim.disk()); }), fail::input_past_end);
    // With 48 more lines the file has its full 49, so it is the length of the first line that
    // fails, not the count.
    sim.put_file("SUBMENU", std::string(256, 'x') + "\r\n" + lines(48));
    // A line over 255 characters: the file is damaged (75), not a typing error (15).
    EXPECT_EQ(failure_code_of([&] { read_sub_menu(sim.disk()); }), fail::not_regular_file);
    sim.files().inject_fault(DiskOp::Read, "SUBMENU", fail::not_ready);
    EXPECT_EQ(failure_code_of([&] { read_sub_menu(sim.disk()); }), fail::not_ready);
}

TEST(CourseFiles, LessonTakesItsFirst24LinesWholeAndIgnoresTheRest) {
    SimMachine sim;
    std::string bytes = "  two leading blanks, a comma\r\n\"a quote\", and more\r\n\r\n";
    // Three lines come before, so counting from 4 makes the number in the text the line's own.
    for (int i = 4; i <= 30; ++i) bytes += "line " + std::to_string(i) + "\n";  // LF alone
    sim.put_file("ADVc", bytes);
    auto lesson = read_lesson(sim.disk(), "ADVc");
    EXPECT_EQ(lesson[1], "  two leading blanks, a comma");
    EXPECT_EQ(lesson[2], "\"a quote\", and more");
    EXPECT_EQ(lesson[3], "");
    EXPECT_EQ(lesson[24], "line 24");
}

TEST(CourseFiles, LessonIsFoundWithoutRegardToLetterCase) {
    SimMachine sim;
    sim.put_file("NUMb", lines(24, "keypad "));
    // The re-run path names exercise 14 with a capital letter.
    auto lesson = read_lesson(sim.disk(), lesson_file_name(3, "B"));
    EXPECT_EQ(lesson[1], "keypad 1");
    EXPECT_EQ(lesson[24], "keypad 24");
}

TEST(CourseFiles, LessonLineWiderThanTheScreenIsCutTo79Columns) {
    SimMachine sim;
    // The editor refuses no line, so a user-made exam may hold one of any length.
    for (std::size_t width : {100u, 255u, 256u, 300u, 70000u}) {
        // The widths lie on both sides of 255, and one is past 65535. The L in column 79 (index
        // 78) is the last character to be kept.
        std::string wide(width, 'w');
        wide[78] = 'L';
        // The lines after it show that the rest of the wide line is skipped and not returned as a
        // line of its own: 1 + 1 + 22 make the 24.
        sim.put_file(user_exam_file, wide + "\r\n" + std::string(79, 'x') + "\r\n" + lines(22));
        auto exam = read_lesson(sim.disk(), user_exam_file);
        EXPECT_EQ(exam[1], std::string(78, 'w') + "L") << width;
        EXPECT_EQ(exam[2], std::string(79, 'x')) << width;
        EXPECT_EQ(exam[24], "line 22") << width;
    }
}

TEST(CourseFiles, LessonFailuresAreRaisedForTheEngine) {
    SimMachine sim;
    EXPECT_EQ(failure_code_of([&] { read_lesson(sim.disk(), "BEGa"); }), fail::file_not_found);
    sim.put_file("BEGa", lines(23));
    EXPECT_EQ(failure_code_of([&] { read_lesson(sim.disk(), "BEGa"); }), fail::input_past_end);
    sim.put_file("BEGa", lines(24));
    // The file is complete again, so the failure can come from the injected fault alone. The read
    // after it expects success: the fault is spent once it has been raised.
    sim.files().inject_fault(DiskOp::Read, "BEGa", fail::not_ready);
    EXPECT_EQ(failure_code_of([&] { read_lesson(sim.disk(), "bega"); }), fail::not_ready);
    EXPECT_EQ(read_lesson(sim.disk(), "BEGa")[24], "line 24");
}

}  // namespace
}  // namespace clv::drills
