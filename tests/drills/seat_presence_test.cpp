// SPDX-License-Identifier: MIT
// What DRILLS tells the seat's presence file while an exercise is typed: the
// exercise, the line to type, the last scored line's speed and errors and the
// last two together; written at line ends, never on each key.
#include "drills/seat_presence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "classdir/presence.h"
#include "engine_fixture.h"
#include "machine/seat_folder.h"

namespace clv::drills {
namespace {

using engine_test::Engine;
using engine_test::run_until_waiting;
using engine_test::scored_lesson;
using engine_test::Script;

TEST(SeatPresence, AnExerciseTellsItsLineAndErrorsAtEachLineEndAndNeverOnEachKey) {
    Engine e;
    e.sim.set_seat(Seat{"jane", "pc3", "node3", 77});
    ASSERT_EQ(SeatFolder(e.sim.dir(), seats_folder).make(), std::nullopt);
    SeatPresence presence(e.sim.machine());
    set_seat_presence(&presence);
    presence.begin("DRILLS");
    presence_at_stage(e.s, Stage::Exercise);
    e.s.settings.auto_correct_on = 1;
    e.s.exercise_lines = scored_lesson("gh hg");
    Script script(e.sim);
    script.key("s").enters(16);
    for (int n = 17; n <= 24; ++n) script.line(n >= 23 ? "gx hx" : "gh hg", 6);
    EXPECT_EQ(run_until_waiting([&] { return run_exercise(e.s); }), Stage::ProgressCheck);
    set_seat_presence(nullptr);

    const std::string name = presence_file_name(e.sim.seat());
    std::ifstream in(e.sim.dir() / seats_folder / name, std::ios::binary);
    const auto p = parse_presence(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->student, "JANE");
    EXPECT_EQ(p->exercise, 9);
    EXPECT_EQ(p->line, 24);
    EXPECT_EQ(p->lines, 24);
    EXPECT_EQ(p->errors, 2);
    EXPECT_EQ(p->recent_errors, 4);  // lines 23 and 24, two errors each
    EXPECT_EQ(p->recent_characters, 10);
    EXPECT_EQ(p->last_key.substr(17), "00+00:00");  // a minute
    // 24 line ends and the start, for well over 60 keys.
    EXPECT_LE(e.sim.files().writes_of(name), 26);
    EXPECT_GE(e.sim.files().writes_of(name), 10);
}

}  // namespace
}  // namespace clv::drills
