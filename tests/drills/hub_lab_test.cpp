// SPDX-License-Identifier: MIT
// DRILLS in a class with lines on the screen and in a lab: every exercise shows
// its line as exercise 1 does, a full class names the class directory of the
// lab with room, and a recorded result goes into the class history dated.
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
    e.s.last_exercise = ExerciseResult{18, 3, 312, "", ""};
    run_until_waiting([&] { return record_result(e.s); });
    const Seat seat = this_seat();
    EXPECT_EQ(e.sim.file(history_file), format_history_line({"2026-03-02T10:15:00+01:00", "JANE", 9,
                                                             18, 3, 312, seat.login, seat.host}));
    EXPECT_EQ(read_progress(e.sim.disk())[0].slots[0], (Slot{9, 18, 3}));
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
    EXPECT_EQ(hub.at(22, 2, 28), "Press space bar to continue.");

    // Every class full: it says so. Outside a lab row 20 stays empty.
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

    hub_test::Hub alone;
    alone.students = full_class('S');
    hub_test::to_sign_in(alone.sim);
    alone.sim.type("nzed\ry");
    alone.run();
    EXPECT_EQ(alone.row(19), "**Disk full- See instructor **");
    EXPECT_EQ(alone.row(20), "");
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
