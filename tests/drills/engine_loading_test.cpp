// SPDX-License-Identifier: MIT
// Loading an exercise: file names by topic and letter in any case, the target
// speed, the user-made exam in place of exercise 43, the first 24 lines.
#include "tests/drills/engine_fixture.h"

namespace {

using namespace engine_test;

// Each case fixes the whole chain from menu choice to file name, exercise number and target speed.
// The user-made exam needs both topic 8 with letter a and the switch on: the same choice gives
// exercise 43 with the switch off and 49 with it on, while letter b stays 44 and topic 6 stays
// BSNf.
TEST(EngineLoading, TopicAndLetterGiveFileExerciseAndTarget) {
    struct Case {
        int topic;
        const char* letter;
        int user_exams_on;
        const char* file;
        int exercise;
        int target;
    } cases[] = {
        {2, "c", 0, "ADVc", 9, 20},      {1, "a", 0, "BEGa", 1, 15},
        {3, "B", 0, "NUMb", 14, 15},  // the re-run path's capital letter
        {6, "f", 1, "BSNf", 36, 25},     {8, "a", 0, "EXAMa", 43, 25},
        {8, "a", 1, "USEREXAM", 49, 25}, {8, "b", 1, "EXAMb", 44, 25},
    };
    for (const Case& c : cases) {
        Engine e;
        // The disk holds the expected name alone, so a name built wrongly ends in a failure, not
        // in a pass.
        e.sim.put_file(c.file, numbered_file(24));
        e.s.topic_number = c.topic;
        e.s.exercise_letter = c.letter;
        e.s.settings.user_exams_on = c.user_exams_on;
        e.s.exercise_number = 0;
        EXPECT_EQ(load_exercise(e.s), Stage::Exercise) << c.file;
        EXPECT_EQ(e.s.exercise_number, c.exercise) << c.file;
        EXPECT_EQ(e.s.target_speed, c.target) << c.file;
        EXPECT_EQ(e.s.exercise_lines[1], "line 1") << c.file;
        EXPECT_EQ(e.s.exercise_lines[24], "line 24") << c.file;
    }
}

TEST(EngineLoading, OnlyTheFirst24LinesAreTakenWholeAndLongLinesCut) {
    Engine e;
    std::string text =
        "  leading blanks, \"quotes\", commas  \r\n\r\n" + std::string(300, 'x') + "\r\n";
    text += numbered_file(27);
    e.sim.put_file("USEREXAM", text);
    e.s.topic_number = 8;
    e.s.exercise_letter = "a";
    e.s.settings.user_exams_on = 1;
    e.s.exercise_lines[24] = "from before";
    load_exercise(e.s);
    EXPECT_EQ(e.s.exercise_lines[1], "  leading blanks, \"quotes\", commas  ");
    EXPECT_EQ(e.s.exercise_lines[2], "");
    EXPECT_EQ(e.s.exercise_lines[3], std::string(79, 'x'));
    EXPECT_EQ(e.s.exercise_lines[24], "line 21");
}

TEST(EngineLoading, AShortFileFailsAtTheReadingStep) {
    Engine e;
    e.sim.put_file("ADVc", numbered_file(23));
    e.s.topic_number = 2;
    e.s.exercise_letter = "c";
    try {
        load_exercise(e.s);
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), fail::input_past_end);
    }
    // The step must still name the read when the failure gets out, because handle_failure chooses
    // where to go on from it.
    EXPECT_EQ(e.s.step, Step::ReadLesson);
}

}  // namespace
