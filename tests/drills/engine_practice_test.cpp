// SPDX-License-Identifier: MIT
// The practice drill's stages: the report card's offer after the error
// analysis, the drill made from the student's history (or the next exercise
// offered), and its result kept in the history alone.
#include "classdir/history.h"
#include "tests/drills/engine_fixture.h"

namespace {

using namespace engine_test;

constexpr const char* offer_text = "Press P for a drill of the keys you miss.";

// A class with the course's files and a history in which JANE missed mostly q
// and z, and BO too few keys for a drill.
void class_with_history(Engine& e) {
    e.sim.install_data();
    e.sim.put_file(clv::history_file,
                   "2026-03-02T10:15:00+01:00,JANE,11,14,9,420,jane,pc7,q*5 z*3 a*1\r\n"
                   // The blank and keys missed once are not practised.
                   "2026-03-02T10:16:00+01:00,BO,11,14,9,420,bo,pc8,%20*9 e*1 x*1\r\n"
                   // An older line of eight fields: no keys.
                   "2026-03-03T10:15:00+01:00,JANE,9,16,6,420,jane,pc7\r\n"
                   "2026-03-03T10:20:00+01:00,JANE,11,16,6,420,jane,pc7,z*4 q*2\r\n");
}

TEST(EnginePractice, TheCardAfterTheAnalysisOffersTheDrillOnARowOfItsOwn) {
    struct Case {
        bool rerun;
        const char* key;
        Stage next;
    } cases[] = {
        {false, "p", Stage::Practice},    {false, "P", Stage::Practice},
        {false, " ", Stage::MainMenu},    {true, "p", Stage::Practice},
        {true, "y", Stage::LoadExercise}, {true, "n", Stage::MainMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rerun ? "re-run, " : "") + c.key);
        Engine e;
        e.s.practice_offer = true;
        e.s.rerun_offer = c.rerun;
        e.s.recommended_exercise = 11;
        e.sim.type(c.key);
        const auto next = run_until_waiting([&] { return report_card(e.s); });
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(*next, c.next);
        EXPECT_FALSE(e.s.practice_offer);  // offered once, after the analysis
        // No recorded exercise: the table's first row is 7, the offer's row 8
        // with a re-run offer on it, else after an empty row.
        if (c.rerun && c.next != Stage::LoadExercise) {
            EXPECT_EQ(e.row(8), "Re-run the exercise on Exercise 11 to reduce errors  Y/N?");
            EXPECT_EQ(e.row(9), offer_text);
        } else if (!c.rerun) {
            EXPECT_EQ(e.row(7), "");
            EXPECT_EQ(e.row(8), offer_text);
        }
    }
}

TEST(EnginePractice, TheDrillIsMadeOfTheStudentsMostMissedKeysAndTypedAsAProgressCheck) {
    Engine e;
    class_with_history(e);
    e.s.analysed_exercise = 9;  // topic 2: target 20
    e.s.exercise_lines = scored_lesson("old line");
    e.s.exercise_lines[1] = "old first line";
    const auto next = run_until_waiting([&] { return practice_drill(e.s); });
    ASSERT_EQ(next, Stage::Exercise);
    EXPECT_EQ(e.row(10), "         A drill of the keys you miss most:");
    EXPECT_EQ(e.row(12), "         q  z");
    EXPECT_TRUE(is_practice(e.s.exercise_number));
    EXPECT_EQ(e.s.target_speed, 20);
    EXPECT_EQ(exercise_title(e.s), "Missed keys practice");
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(e.s.exercise_lines[n], "") << n;
    for (int n = 17; n <= 24; ++n) {
        const std::string& line = e.s.exercise_lines[n];
        EXPECT_NE(line.find_first_of("qz"), std::string::npos) << n << ": " << line;
    }

    // The runner types lines 17-24 alone, each shown on the screen.
    Script script(e.sim);
    script.key("s");
    for (int n = 17; n <= 24; ++n) script.line(e.s.exercise_lines[n], 10);
    EXPECT_EQ(run_until_waiting([&] { return run_exercise(e.s); }), Stage::ProgressCheck);
    EXPECT_EQ(e.s.last_exercise.error_total, 0);
    EXPECT_EQ(e.row(10), " " + e.s.exercise_lines[24]);
}

TEST(EnginePractice, ThePracticeResultGoesIntoTheHistoryAloneAsExerciseZero) {
    Engine e;
    class_with_history(e);
    e.register_on_disk();
    const std::string register_before = e.sim.file("REPORT.STU");
    const std::string history_before = e.sim.file(history_file);
    e.sim.set_seat({"jane", "pc7"});
    e.s.exercise_number = practice_exercise;
    e.s.last_exercise.average_speed = 17;
    e.s.last_exercise.error_total = 3;
    e.s.last_exercise.scored_characters = 400;
    e.s.last_exercise.error_keys = "qqz";
    e.s.last_exercise.typed_keys = "aas";
    e.sim.type("y");
    EXPECT_EQ(run_until_waiting([&] { return progress_check(e.s); }), Stage::RecordResult);
    e.sim.type(" ");
    EXPECT_EQ(run_until_waiting([&] { return record_result(e.s); }), Stage::ReportCard);
    EXPECT_EQ(e.sim.file("REPORT.STU"), register_before);
    for (const Slot& slot : e.s.students[0].slots) EXPECT_EQ(slot.exercise, 0);
    const std::string history = e.sim.file(history_file);
    ASSERT_EQ(history.substr(0, history_before.size()), history_before);
    const std::vector<HistoryEntry> added = parse_history(history.substr(history_before.size()));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].student, "JANE");
    EXPECT_EQ(added[0].exercise, practice_exercise);
    EXPECT_EQ(added[0].speed, 17);
    EXPECT_EQ(added[0].errors, 3);
    EXPECT_EQ(added[0].characters, 400);
    EXPECT_EQ(added[0].missed, (MissedKeys{{'q', 2}, {'z', 1}}));
}

TEST(EnginePractice, TooFewMissedKeysOfferTheNextExerciseInstead) {
    struct Case {
        const char* student;
        int analysed;
        int last_in_register;
        const char* key;
        Stage next;
        int topic;
        const char* letter;
    } cases[] = {
        {"BO", 9, 0, "y", Stage::LoadExercise, 2, "D"},    // the exercise after the analysed
        {"ZED", 0, 17, "Y", Stage::LoadExercise, 3, "F"},  // no history: after the register's last
        {"ZED", 48, 0, "y", Stage::LoadExercise, 8, "F"},  // the last exercise again
        {"ZED", 0, 0, "y", Stage::LoadExercise, 1, "A"},   // nothing yet: exercise 1
        {"ZED", 4, 0, "n", Stage::MainMenu, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.student) + " " + std::to_string(c.analysed));
        Engine e;
        class_with_history(e);
        e.s.students[0].name = c.student;
        if (c.last_in_register != 0) e.s.students[0].slots[3] = Slot{c.last_in_register, 20, 1};
        e.s.analysed_exercise = c.analysed;
        e.s.topic_number = 0;
        e.s.exercise_letter = "";
        e.sim.type(c.key);
        const auto next = run_until_waiting([&] { return practice_drill(e.s); });
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(*next, c.next);
        EXPECT_TRUE(e.has(c.next == Stage::MainMenu ? "Too few keys missed yet for a drill of them."
                                                    : "Thank you!"));
        EXPECT_EQ(e.s.topic_number, c.topic);
        EXPECT_EQ(e.s.exercise_letter, c.letter);
    }
}

}  // namespace
