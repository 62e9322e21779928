// SPDX-License-Identifier: MIT
// The sign-in of DRILLS: the first question, the name list, typed names, the
// registration of a new student, the name clash and the full register.
#include "drills/prompts.h"
#include "machine/keys.h"
#include "tests/drills/hub_fixture.h"

namespace hub_test {
namespace {

struct SignIn : ::testing::Test {
    Hub hub;
    void SetUp() override {
        hub.add_student(1, "ANN");
        hub.add_student(2, "JANE");
        hub.add_student(3, "BOB");
        to_sign_in(hub.sim);
    }
};

TEST_F(SignIn, NewStudentTakesFirstFreeEntryInMemoryAndGoesToMainMenu) {
    const std::string on_disk = format_progress(hub.students);
    hub.sim.type("nzoe\ry");
    hub.run();
    EXPECT_EQ(hub.at(3, 19, 18), " Main Menu Topics ");
    EXPECT_EQ(hub.sim.file("REPORT.STU"), on_disk);

    // Esc on the main menu leads back to the title screen without reading the
    // register again: the new student is listed as entry d.
    Hub again;
    again.students = hub.students;
    to_sign_in(again.sim);
    again.sim.type("nzoe\ry");
    again.sim.key(keys::esc);
    to_sign_in(again.sim);
    again.sim.type("y");
    again.run();
    EXPECT_EQ(again.at(7, 5, 6), "d  ZOE");
    EXPECT_EQ(again.at(8, 5, 3), "e  ");
    EXPECT_EQ(again.sim.file("REPORT.STU"), on_disk);
}

TEST_F(SignIn, ExistingStudentFoundByListAndByTypedName) {
    hub.sim.type("y");
    hub.run();
    EXPECT_EQ(hub.at(2, 25, 8), "Clavitor");
    EXPECT_EQ(hub.at(4, 5, 6), "a  ANN");
    EXPECT_EQ(hub.at(5, 5, 7), "b  JANE");
    EXPECT_EQ(hub.at(7, 5, 4), "d   ");
    EXPECT_EQ(hub.at(4, 25, 4), "f   ");
    EXPECT_EQ(hub.at(8, 50, 4), "o   ");
    EXPECT_EQ(hub.row(15), "    Select letter. Esc to back up.");

    Hub chosen;
    chosen.students = hub.students;
    to_sign_in(chosen.sim);
    chosen.sim.type("ybY");
    chosen.run();
    EXPECT_EQ(chosen.at(3, 20, 30), " Progress Report Card for JANE");

    Hub typed;
    typed.students = hub.students;
    typed.settings.show_names_on = 0;
    to_sign_in(typed.sim);
    typed.sim.type("yJane\ry");
    typed.run();
    EXPECT_EQ(typed.at(3, 20, 30), " Progress Report Card for JANE");
}

TEST_F(SignIn, NameListRefusals) {
    struct Case {
        const char* keys;
        int row;
        const char* message;
    };
    const Case cases[] = {
        {"p", 16, "Type a - o!"},
        {"O", 16, "Type a - o!"},
        {"d", 16, "Select letter next to name."},
        {"bn", 19, "Try again!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Hub h;
        h.students = hub.students;
        h.sim.set_idle_cap_ms(1000);  // the run ends in the pause, message still up
        to_sign_in(h.sim);
        h.sim.type("y");
        h.sim.type(c.keys);
        h.run();
        EXPECT_EQ(h.row(c.row), c.message);
        EXPECT_GE(h.count_sounds(SoundEvent::Kind::Beep), 1);
    }
}

TEST_F(SignIn, CapsLockIsSwitchedOffForTheNameList) {
    hub.sim.status_at(kbd::caps_lock | kbd::num_lock, 0);
    hub.sim.type("y");
    hub.run();
    EXPECT_EQ(hub.sim.read(), kbd::num_lock);
    EXPECT_EQ(hub.screen().peek_mono(3998), 24);
}

TEST_F(SignIn, TypedNameNotFoundReturnsToFirstQuestion) {
    hub.settings.show_names_on = 0;
    hub.sim.type("ysue\ry");
    hub.run();
    EXPECT_EQ(hub.at(16, 15, 27), "Not found!  Check spelling.");
    EXPECT_EQ(hub.at(22, 2, 28), "Press space bar to continue.");

    Hub again;
    again.students = hub.students;
    again.settings.show_names_on = 0;
    to_sign_in(again.sim);
    again.sim.type("ysue\ry ");
    again.run();
    EXPECT_EQ(again.at(4, 20, 18), "Name on disk?  Y/N");
    EXPECT_FALSE(again.has("Not found"));
}

TEST_F(SignIn, NameClashTypedInSmallLetters) {
    hub.sim.type("njane\ry");
    hub.run();
    EXPECT_EQ(hub.at(8, 10, 18), "We have a problem!");
    EXPECT_EQ(hub.row(10), "         You said JANE is not on this disk.");
    EXPECT_EQ(hub.at(11, 10, 29), "Yet this name is on the disk!");
    EXPECT_EQ(hub.at(14, 10, 42), "name is not on this disk, use a nick-name.");
    EXPECT_EQ(hub.count_sounds(SoundEvent::Kind::Tune, "mb mn t110 o1 b a g f e d c"), 1);
    EXPECT_EQ(hub.at(22, 2, 28), "Press space bar to continue.");
}

TEST_F(SignIn, FullRegisterRefusesNewStudent) {
    for (int n = 1; n <= student_count; ++n) hub.add_student(n, "S" + std::string(n, 'A'));
    Hub full;
    full.students = hub.students;
    to_sign_in(full.sim);
    full.sim.type("nzed\ry");
    full.run();
    EXPECT_EQ(full.row(19), "**Disk full- See instructor **");
    EXPECT_EQ(full.at(22, 2, 28), "Press space bar to continue.");
}

TEST_F(SignIn, EscAndOtherKeysAtFirstQuestion) {
    hub.sim.type("x");
    hub.run();
    EXPECT_EQ(hub.at(16, 15, 11), "Type Y or N");
    EXPECT_EQ(hub.count_sounds(SoundEvent::Kind::Tune, "MB ML O3 L16 G G#"), 2);

    Hub esc;
    to_sign_in(esc.sim);
    esc.sim.key(keys::esc);
    esc.run();
    EXPECT_EQ(esc.at(4, 25, 17), "Options in Effect");

    Hub list_esc;
    list_esc.students = hub.students;
    to_sign_in(list_esc.sim);
    list_esc.sim.type("y");
    list_esc.sim.key(keys::esc);
    list_esc.run();
    EXPECT_EQ(list_esc.at(4, 20, 18), "Name on disk?  Y/N");
}

TEST_F(SignIn, RefusedOrAbandonedTypedNameStartsOver) {
    // "Right Y/N?" answered no: the run ends in the pause with the message up.
    hub.sim.set_idle_cap_ms(1000);
    hub.sim.type("nzoe\rn");
    hub.run();
    EXPECT_EQ(hub.row(18), "              Your name is ZOE.  Right Y/N?");
    EXPECT_EQ(hub.at(19, 15, 10), "Try again!");

    // Name entry given up: back to the first question.
    Hub gave_up;
    to_sign_in(gave_up.sim);
    gave_up.sim.type("n\rn");
    gave_up.run();
    EXPECT_EQ(gave_up.at(4, 20, 18), "Name on disk?  Y/N");
    EXPECT_EQ(gave_up.count_sounds(SoundEvent::Kind::Tune, "MB ML O3 L16 G G#"), 2);
}

}  // namespace
}  // namespace hub_test

namespace hub_test {
namespace {

// Giving up the name entry goes back to the first question; its next answer
// starts afresh, so a name typed after that is taken.
TEST(HubSignInAgain, NameTypedAfterGivingUpOnceIsTaken) {
    Hub hub;
    to_sign_in(hub.sim);
    hub.sim.type("n\rn");     // empty field, "Try again  Y/N?" answered no
    hub.sim.type("nzoe\ry");  // the second attempt
    hub.run();
    EXPECT_EQ(hub.at(3, 19, 18), " Main Menu Topics ");
}

}  // namespace
}  // namespace hub_test
