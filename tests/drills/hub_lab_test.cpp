// SPDX-License-Identifier: MIT
// DRILLS in a class with lines on the screen and in a lab: every exercise shows
// its line as exercise 1 does, a full class names the class directory of the
// lab with room and offers to go on there, and a recorded result goes into the
// class history dated, even when the register cannot take it.
#include <filesystem>

#include "classdir/class_options.h"
#include "classdir/history.h"
#include "classdir/lab.h"
#include "tests/drills/engine_fixture.h"
#include "tests/drills/hub_fixture.h"
#include "tests/support/golden.h"

namespace {

using namespace engine_test;
namespace fs = std::filesystem;

// Opening key, a right key, a wrong one twice (buzz, then the hint), a right one.
void type_into_exercise_2(Engine& e) {
    e.s.exercise_number = 2;
    e.s.exercise_lines = lesson({"gh hg gg"});
    e.sim.type("sgxxh");
}

TEST(LinesOnScreen, EveryExerciseShowsItsLineAsExerciseOneDoes) {
    Engine on;
    on.s.options.lines_on_screen = true;
    type_into_exercise_2(on);
    EXPECT_FALSE(run_until_waiting([&] { return run_exercise(on.s); }));
    EXPECT_EQ(on.row(10), " gh hg gg");
    EXPECT_TRUE(test::matches_golden(on.screen(), "drills/golden/exercise_2_lines_on_screen.txt"));

    // Off, as a class has it unless set: exercise 2 exactly as before.
    Engine off;
    type_into_exercise_2(off);
    EXPECT_FALSE(run_until_waiting([&] { return run_exercise(off.s); }));
    EXPECT_EQ(off.row(10), " gh");
    EXPECT_TRUE(test::matches_golden(off.screen(), "drills/golden/exercise_2_typed.txt"));

    // Exercise 1 with the setting on is exercise 1 as it always was.
    Engine first, first_on;
    first_on.s.options.lines_on_screen = true;
    for (Engine* e : {&first, &first_on}) {
        type_into_exercise_2(*e);
        e->s.exercise_number = 1;
        EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e->s); }));
    }
    EXPECT_EQ(first.dump(), first_on.dump());
}

TEST(LinesOnScreen, ScoringAndSoundsAreTheSameWithTheLineShown) {
    auto typed = [](bool lines_on_screen) {
        Engine e;
        e.s.options.lines_on_screen = lines_on_screen;
        e.s.exercise_number = 2;
        e.s.settings.auto_correct_on = 1;
        e.s.exercise_lines = scored_lesson("gh hg");
        Script script(e.sim);
        script.key("s").enters(16);
        for (int n = 17; n <= 24; ++n) script.line(n == 20 ? "gx hg" : "gh hg", 6);
        EXPECT_EQ(run_until_waiting([&] { return run_exercise(e.s); }), Stage::ProgressCheck);
        return std::tuple{e.s.last_exercise.average_speed, e.s.last_exercise.error_total,
                          e.s.last_exercise.error_keys, e.s.last_exercise.scored_characters,
                          e.sim.sounds().size()};
    };
    EXPECT_EQ(typed(true), typed(false));
    EXPECT_EQ(std::get<1>(typed(true)), 1);
    EXPECT_EQ(std::get<3>(typed(true)), 8 * 5);
}

TEST(LinesOnScreen, DrillsReadsTheClassSettingAtStart) {
    hub_test::Hub hub;
    hub.write_files();
    drills::DrillsState absent(hub.sim.machine());
    EXPECT_TRUE(hub_test::returns([&] { start_up(absent); }));
    EXPECT_FALSE(absent.options.lines_on_screen);
    hub.sim.put_file(options_file, "lines-on-screen=on\r\n");
    drills::DrillsState set(hub.sim.machine());
    EXPECT_TRUE(hub_test::returns([&] { start_up(set); }));
    EXPECT_TRUE(set.options.lines_on_screen);
}

TEST(ClassHistory, ARecordedResultIsAddedDatedWithItsSeat) {
    Engine e;
    e.register_on_disk();
    e.sim.set_date(2026, 3, 2);
    e.sim.set_time_of_day(10, 15, 0);
    e.sim.set_utc_offset_minutes(60);
    e.sim.set_seat({"mrossi", "10.0.4.17"});
    // Three errors counted, and a fourth recorded on a line left unfinished,
    // which the error analysis does not examine either.
    e.s.last_exercise = ExerciseResult{18, 3, 312, "h,hg", "g.ga"};
    run_until_waiting([&] { return record_result(e.s); });
    EXPECT_EQ(e.sim.file(history_file),
              "2026-03-02T10:15:00+01:00,JANE,9,18,3,312,mrossi,10.0.4.17,h*2 %2C*1\r\n");
    EXPECT_EQ(read_progress(e.sim.disk())[0].slots[0], (Slot{9, 18, 3}));
}

// The recording stage, and the error handler with the failure it meets.
Stage record_and_handle(Engine& e, int expected_code) {
    try {
        record_result(e.s);
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), expected_code);
        return handle_failure(e.s, f);
    }
    ADD_FAILURE() << "no failure";
    return Stage::Start;
}

// A register damaged after the student signed in: the recording says so at
// once, as the start would, and the result is kept in the history.
TEST(ClassHistory, ADamagedRegisterAtRecordingIsNamedAndTheResultKeptInTheHistory) {
    const std::string over_long = "\"" + std::string(300, 'A') + "\"\r\n";
    struct Case {
        const char* name;
        std::string damage;  // what comes in place of the register's first entry
        int code;
        std::string row8;
        std::string row12;
    } cases[] = {
        {"an item over 255 characters", over_long, fail::not_regular_file,
         "         REPORT.STU is damaged or too large.  Ask your instructor.", ""},
        {"too few items", "", fail::input_past_end, "",
         "         You found a bug in the program in line 635"},
    };
    for (const Case& c : cases) {
        Engine e;
        e.register_on_disk();
        std::string damaged = e.sim.file("REPORT.STU");
        damaged = c.damage.empty() ? damaged.substr(0, 40) : c.damage + damaged.substr(8);
        e.sim.put_file("REPORT.STU", damaged);
        e.s.last_exercise = ExerciseResult{18, 0, 312, "", ""};
        e.sim.type("yk");
        ASSERT_EQ(run_until_waiting([&] { return progress_check(e.s); }), Stage::RecordResult);
        EXPECT_EQ(record_and_handle(e, c.code), Stage::Start) << c.name;
        EXPECT_EQ(e.at(5, 10, 30), "A computer error has occurred.") << c.name;
        EXPECT_EQ(e.row(8), c.row8) << c.name;
        EXPECT_EQ(e.row(10), "         Your result is kept in HISTORY.STU.") << c.name;
        EXPECT_EQ(e.row(12), c.row12) << c.name;
        const std::vector<HistoryEntry> kept = parse_history(e.sim.file(history_file));
        ASSERT_EQ(kept.size(), 1u) << c.name;
        EXPECT_EQ(kept[0].student, "JANE");
        EXPECT_EQ(kept[0].exercise, 9);
        EXPECT_EQ(kept[0].speed, 18);
        EXPECT_EQ(e.sim.file("REPORT.STU"), damaged) << c.name << ": left for the instructor";
    }
}

// When the history cannot take it either, the recording is tried again, and the
// result goes into the history once.
TEST(ClassHistory, AHistoryThatFailsTooIsRetriedAndKeepsTheResultOnce) {
    Engine e;
    e.sim.put_file("REPORT.STU", "\"" + std::string(300, 'A') + "\"\r\n");
    e.s.last_exercise = ExerciseResult{18, 0, 312, "", ""};
    e.sim.files().inject_fault(DiskOp::Write, history_file, fail::not_ready);
    e.sim.type("k");
    EXPECT_EQ(record_and_handle(e, fail::not_ready), Stage::RecordResult);
    EXPECT_EQ(e.row(8), "         Insert keyboarding disk and close flap on drive.");
    EXPECT_EQ(e.row(10), "");
    EXPECT_TRUE(parse_history(e.sim.file(history_file)).empty());
    e.sim.type("k");
    EXPECT_EQ(record_and_handle(e, fail::not_regular_file), Stage::Start);
    EXPECT_EQ(e.row(10), "         Your result is kept in HISTORY.STU.");
    EXPECT_EQ(parse_history(e.sim.file(history_file)).size(), 1u);
}

// A lab of three class directories 1, 2 and 3; this machine's class directory
// is class 1.
struct Lab3 {
    SimMachine others;  // a directory for classes 2 and 3
    std::vector<fs::path> dirs;
    explicit Lab3(SimMachine& first) {
        dirs = {first.dir(), others.dir() / "2", others.dir() / "3"};
        std::string lab;
        for (const fs::path& d : dirs) lab += d.string() + "\r\n";
        for (std::size_t i = 1; i < dirs.size(); ++i) {
            fs::create_directories(dirs[i]);
            Disk d(dirs[i]);
            d.write(lab_file, lab);
            write_progress(d, StudentTable{});
        }
        first.put_file(lab_file, lab);
    }
};

StudentTable full_class(char first_letter) {
    StudentTable t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i].name = std::string(1, first_letter) + std::string(i + 1, 'A');
    return t;
}

TEST(ClassHistory, AFullClassOfALabNamesTheClassDirectoryWithRoom) {
    hub_test::Hub hub;
    hub.students = full_class('S');
    Lab3 lab(hub.sim);
    Disk second(lab.dirs[1]);
    write_progress(second, full_class('T'));
    hub_test::to_sign_in(hub.sim);
    hub.sim.type("nzed\ry");
    hub.run();
    EXPECT_EQ(hub.row(19), "**Disk full- See instructor **");
    EXPECT_EQ(hub.row(20), "Room in class directory 3 of the lab.");
    EXPECT_EQ(hub.row(21), "Sign in there  Y/N?");

    // Any other key: back to this class's sign-in.
    hub_test::Hub declined;
    declined.students = full_class('S');
    Lab3 same_lab(declined.sim);
    hub_test::to_sign_in(declined.sim);
    declined.sim.type("nzed\ryn");
    declined.run();
    EXPECT_EQ(declined.at(4, 20, 18), "Name on disk?  Y/N");
    EXPECT_EQ(declined.machine().disk().dir(), declined.sim.dir());

    // Every class full, or no lab: the screen as it always was, the space bar
    // back to the sign-in.
    hub_test::Hub all_full;
    all_full.students = full_class('S');
    Lab3 full_lab(all_full.sim);
    for (char c : {'T', 'U'}) {
        Disk d(full_lab.dirs[c == 'T' ? 1 : 2]);
        write_progress(d, full_class(c));
    }
    hub_test::to_sign_in(all_full.sim);
    all_full.sim.type("nzed\ry");
    all_full.run();
    EXPECT_EQ(all_full.row(20), "No class directory of the lab has room.");
    EXPECT_EQ(all_full.row(21), "");
    EXPECT_EQ(all_full.at(22, 2, 28), "Press space bar to continue.");

    hub_test::Hub alone;
    alone.students = full_class('S');
    hub_test::to_sign_in(alone.sim);
    alone.sim.type("nzed\ry");
    alone.run();
    EXPECT_EQ(alone.row(19), "**Disk full- See instructor **");
    EXPECT_EQ(alone.row(20), "");
    EXPECT_EQ(alone.row(21), "");
    EXPECT_EQ(alone.at(22, 2, 28), "Press space bar to continue.");
}

// Class 2 of the lab made as a class of its own: its settings (with a message
// of its own), an empty register, the menus and exercise 1.
void make_class(const fs::path& dir, const Settings& settings) {
    Disk d(dir);
    d.write("CONTROLS", format_settings(settings));
    write_progress(d, StudentTable{});
    d.write("MAINMENU", hub_test::main_menu_file());
    d.write("SUBMENU", hub_test::sub_menu_file());
    std::string lesson;
    for (int n = 1; n <= 24; ++n) lesson += "asdf\r\n";
    d.write("BEGa", lesson);
}

TEST(LabRoom, AStudentAtAFullClassSignsInWhereThereIsRoomAndGoesOnThere) {
    hub_test::Hub hub;
    hub.students = full_class('S');
    Lab3 lab(hub.sim);
    Settings theirs = hub.settings;
    theirs.message1 = "Class two of room 12";
    make_class(lab.dirs[1], theirs);
    const std::string ours = format_progress(hub.students);

    hub_test::to_sign_in(hub.sim);
    hub.sim.type("nzed\ry");  // a new name: the class is full
    hub.sim.type("y");        // sign in at class 2
    hub.sim.type("nzed\ry");  // the sign-in there takes the name
    hub.sim.type("aa");       // topic and exercise: exercise 1 of class 2
    hub.sim.type("s");        // its opening key
    for (int n = 1; n <= 24; ++n) hub.sim.type("asdf\r");
    hub.sim.type("y");  // record the result
    hub.run();
    ASSERT_TRUE(hub.has("Press F2 to analyze errors.")) << hub.dump();

    // The result is class 2's, in its register and its history; class 1 is as it was.
    Disk second(lab.dirs[1]);
    const StudentTable there = read_progress(second);
    EXPECT_EQ(there[0].name, "ZED");
    EXPECT_EQ(there[0].slots[0].exercise, 1);
    const std::vector<HistoryEntry> history = parse_history(*second.read_log(history_file));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].student, "ZED");
    EXPECT_EQ(hub.file("REPORT.STU"), ours);
    EXPECT_FALSE(hub.has_file(history_file));

    // The rest of the session is there too: DRILLS started again, as every
    // program that hands back starts it, reads class 2's files.
    EXPECT_EQ(hub.machine().disk().dir(), lab.dirs[1]);
    hub.run();
    EXPECT_EQ(hub.at(12, 13, 20), "Class two of room 12");
}

TEST(ClassHistory, ARecordingThatFindsTheClassFullNamesTheClassWithRoomToo) {
    Engine e;
    e.s.new_names = {"JANE"};
    e.sim.put_file("REPORT.STU", format_progress(full_class('S')));
    Lab3 lab(e.sim);
    e.s.last_exercise = ExerciseResult{18, 3, 312, "", ""};
    run_until_waiting([&] { return record_result(e.s); });
    EXPECT_EQ(e.row(19), "**Disk full- See instructor **");
    EXPECT_EQ(e.row(20), "Room in class directory 2 of the lab.");
    EXPECT_FALSE(e.sim.has_file(history_file));  // nothing was recorded
}

}  // namespace
