// SPDX-License-Identifier: MIT
// One exercise walked end to end through DRILLS on the simulated machine: sign
// in, choose topic b and exercise c, type all 24 lines at a set pace, record the
// result and see it on the report card.
#include "tests/drills/engine_fixture.h"
#include "tests/drills/hub_fixture.h"

namespace {

using namespace engine_test;

TEST(EngineWalkthrough, ExerciseNineIsTypedScoredRecordedAndShown) {
    hub_test::Hub hub;
    hub.settings.show_names_on = 0;
    hub.settings.auto_correct_on = 0;
    hub.settings.line_speed_on = 0;
    hub.add_student(1, "JANE");
    hub.students[0].slots[0] = Slot{2, 14, 5};

    const std::string scored = "the quick brown fox jumps over the lazy dog and then rests n";
    ASSERT_EQ(scored.size(), 60u);
    std::string lesson_text;
    for (int n = 1; n <= 16; ++n) lesson_text += "wx\r\n";
    for (int n = 17; n <= 24; ++n) lesson_text += scored + "\r\n";
    hub.sim.put_file("ADVc", lesson_text);

    // Up to the exercise's opening screen, keys typed as they are asked for.
    hub_test::to_sign_in(hub.sim);
    hub.sim.type("yJane\ry");  // sign in: the report card
    hub.sim.type(" bc");       // main menu topic b, submenu exercise c

    // The exercise at a set pace, well after the menus.
    Script script(hub.sim, 600000);
    script.key("s");
    for (int n = 1; n <= 16; ++n) script.text("wx").key(keys::enter);
    // Line 17 with one wrong key; every scored line takes 36 seconds: 20 words/minute.
    script.key("t").key("x");
    const std::string rest = scored.substr(1);
    script.line(rest, 35);
    for (int n = 18; n <= 24; ++n) script.line(scored, 36);
    // After the arrow's flight: record, then leave for the report card.
    script.wait(30000).key("y").wait(5000).key(" ");

    const RunOutcome outcome = hub.run();
    EXPECT_EQ(outcome.how, RunOutcome::How::WaitingForInput);

    const StudentTable on_disk = parse_progress(hub.sim.file("REPORT.STU"));
    EXPECT_EQ(on_disk[0].name, "JANE");
    EXPECT_EQ(on_disk[0].slots[0], (Slot{2, 14, 5}));
    EXPECT_EQ(on_disk[0].slots[1], (Slot{9, 20, 1}));
    EXPECT_EQ(on_disk[0].slots[2], Slot{});
    EXPECT_EQ(hub.sim.files().writes_of("REPORT.STU"), 1);

    EXPECT_EQ(hub.at(3, 20, 30), " Progress Report Card for JANE");
    const auto row_of_nine = find_text(hub.screen(), "Exercise 9");
    ASSERT_TRUE(row_of_nine.has_value()) << hub.screen().dump();
    EXPECT_EQ(hub.at(row_of_nine->first, 40, 4), " 20 ");
    EXPECT_EQ(hub.at(row_of_nine->first, 50, 3), " 1 ");
    EXPECT_EQ(hub.row(row_of_nine->first + 3), "Last exercise was faster than average!")
        << hub.screen().dump();
}

}  // namespace
