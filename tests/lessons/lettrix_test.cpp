// SPDX-License-Identifier: MIT
// LETTRIX on the simulated machine: the title and instructions, the requests
// and their verdicts, Shift advice, keys put off, correction passes, the repeat
// and the waits with their reminders.
#include <string>

#include "lessons_fixture.h"

namespace lessons_test {
namespace {

// The 34 lesson keys, each typed right.
const std::string all_keys = "ASDFGHJKL;FKEUCAJOGIdpbeoac/rs.258";
constexpr std::string_view tone = "MF o3 g";
constexpr std::string_view wrong_tune = "MB T250 o0 f f f d.";
constexpr std::string_view waiting_tune = "mb e f g";

// The title's Enter and the seven instruction blocks'.
void to_lesson(Lessons& t) {
    for (int i = 0; i < 8; ++i) t.sim.key(keys::enter);
}

// Blinking black on white; the colours seen are told either way.
testing::AssertionResult blinks(const Screen& s, int row, int col) {
    const int fg = s.cell(row, col).fg;
    const int bg = s.cell(row, col).bg;
    testing::AssertionResult result =
        fg == 16 && bg == 7 ? testing::AssertionSuccess() : testing::AssertionFailure();
    return result << "row " << row << ", column " << col << ": " << fg << " on " << bg;
}

TEST(Lettrix, TitleSwitchesCapsLockOffAfterItsEnter) {
    Lessons t;
    t.sim.status_at(kbd::caps_lock | kbd::num_lock, 0);
    t.run("lettrix");
    const Screen& s = t.screen();
    EXPECT_EQ(s.text(7, 29, 8), "Clavitor");
    EXPECT_EQ(s.text(9, 28, 25), " Main Character Keyboard ");
    EXPECT_EQ(s.cell(9, 28).bg, 7);
    EXPECT_EQ(s.text(5, 22, 1), "\xda");
    EXPECT_EQ(s.text(15, 59, 1), "\xd9");
    EXPECT_EQ(t.row(23), "Press Enter key.");
    EXPECT_EQ(t.count("MB ML O3 L16 C C#"), 1u);
    EXPECT_EQ(t.sim.machine().keyboard_status(), kbd::caps_lock | kbd::num_lock);

    Lessons on;
    on.sim.status_at(kbd::caps_lock | kbd::num_lock, 0);
    on.sim.key(keys::enter);
    on.run("lettrix");
    EXPECT_EQ(on.sim.machine().keyboard_status(), kbd::num_lock);
    EXPECT_EQ(on.count("mb MN t185 O2 l4 F A A O3 C C F F. O3 G+ A F F C C O2 A A."), 1u);
    EXPECT_EQ(on.row(18), "The computer will be analyzing what is typed, so please do not");
    EXPECT_EQ(on.row(20), "and let the computer \"do its thing.\"");
    EXPECT_EQ(on.screen().text(8, 11, 1), "A");
}

TEST(Lettrix, InstructionBlocksEAndF) {
    Lessons e;
    for (int i = 0; i < 5; ++i) e.sim.key(keys::enter);
    e.run("lettrix");
    EXPECT_EQ(e.row(20), "arrows inside the \"boxes\" on the screen.");
    const Screen& s = e.screen();
    EXPECT_EQ(s.text(10, 2, 3), "\xda\xc4\xbf");
    EXPECT_EQ(s.text(11, 2, 3), "\xb3\x18\xb3");
    EXPECT_EQ(s.text(12, 2, 3), "\xc0\xc4\xd9");
    EXPECT_EQ(s.text(10, 64, 3), "\xda\xc4\xbf");
    EXPECT_EQ(s.text(12, 64, 3), "\xc0\xc4\xd9");
    EXPECT_EQ(s.cell(11, 65).bg, 7);

    Lessons f;
    for (int i = 0; i < 6; ++i) f.sim.key(keys::enter);
    f.run("lettrix");
    EXPECT_EQ(f.row(20), "Don't type anything right now, other than pressing Enter.");
    EXPECT_EQ(f.row(21), "");
    EXPECT_EQ(f.row(22), "Type the upper case \xdb   <-- This is what you can expect to see!");
    ASSERT_EQ(f.count("MB o3 g"), 1u);
    // After the pause.
    EXPECT_EQ(f.tunes("MB o3 g")[0].called_ms, 8000);
    // The shift-key frames stay until the picture is drawn again.
    EXPECT_EQ(f.screen().text(10, 2, 3), "\xda\xc4\xbf");
}

TEST(Lettrix, TheFirstRequest) {
    Lessons t;
    to_lesson(t);
    t.run("lettrix");
    const Screen& s = t.screen();
    EXPECT_EQ(t.row(18), " Type the upper case  A");
    EXPECT_TRUE(blinks(s, 18, 22));
    EXPECT_TRUE(blinks(s, 18, 23));
    EXPECT_FALSE(blinks(s, 18, 21));
    EXPECT_EQ(s.text(8, 10, 3),
              "\xdb"
              "A\xdb");
    EXPECT_TRUE(blinks(s, 8, 10));
    EXPECT_TRUE(blinks(s, 8, 12));
    EXPECT_EQ(t.count(tone), 1u);
}

TEST(Lettrix, ShiftAdviceForAnUpperCaseRequest) {
    Lessons t;
    to_lesson(t);
    t.sim.key("a");
    t.run("lettrix");
    EXPECT_TRUE(t.ever_showed({{18, " Type the upper case  A a"},
                               {19, " No, wrong key."},
                               {20, " Hold shift key down while typing A."}}));
    // After the pause: a cleared text area, the tone and the request again.
    EXPECT_EQ(t.row(18), " Type the upper case  A");
    EXPECT_EQ(t.row(19), "");
    EXPECT_EQ(t.count(tone), 2u);
    EXPECT_EQ(t.count(wrong_tune), 1u);
}

TEST(Lettrix, ShiftAdviceForALowerCaseRequestComesWithoutTheTone) {
    Lessons t;
    to_lesson(t);
    t.sim.type(all_keys.substr(0, 20));
    t.sim.key("D");
    t.run("lettrix");
    EXPECT_TRUE(t.ever_showed({{18, " Type the lower case  d D"},
                               {19, " No, wrong key."},
                               {20, " Do not shift while typing d ."}}));
    EXPECT_EQ(t.row(18), " Type the lower case  d");
    EXPECT_EQ(t.screen().text(9, 20, 3),
              "\xdb"
              "d\xdb");
    EXPECT_EQ(t.count(tone), 21u);
}

TEST(Lettrix, OtherWrongKeysAskAgainOnTheNextRow) {
    Lessons t;
    to_lesson(t);
    t.sim.key("x");
    t.run("lettrix");
    EXPECT_EQ(t.row(18), " Type the upper case  A x");
    EXPECT_EQ(t.row(19), " No, wrong key.");
    EXPECT_EQ(t.row(20), " Type the upper case  A");
    EXPECT_EQ(t.count(tone), 2u);
    EXPECT_FALSE(t.ever_showed_text("Hold shift"));

    // The semicolon has no partner: a colon is only a wrong key.
    Lessons colon;
    to_lesson(colon);
    colon.sim.type(all_keys.substr(0, 9));
    colon.sim.key(":");
    colon.run("lettrix");
    EXPECT_EQ(colon.row(18), "Type the semicolon.  Do not press shift key. ; :");
    EXPECT_EQ(colon.row(19), " No, wrong key.");
    EXPECT_EQ(colon.row(20), "Type the semicolon.  Do not press shift key. ;");
    EXPECT_FALSE(colon.ever_showed_text("shift while typing"));
    EXPECT_EQ(colon.screen().text(9, 55, 3), "\xdb;\xdb");
}

TEST(Lettrix, ThreeMissesPutAKeyOffAndItComesBackThreeTimes) {
    Lessons t;
    to_lesson(t);
    t.sim.type("xyz");
    t.sim.key(keys::enter);
    t.sim.type(all_keys.substr(1));
    t.sim.key("Y");
    t.sim.key(keys::enter);
    t.sim.type("AAA");
    t.run("lettrix");
    EXPECT_TRUE(t.ever_showed(
        {{18, "We'll type A later.  Let's try another key."}, {23, "Press Enter key."}}));
    EXPECT_TRUE(t.ever_showed({{10, "         Correct those errors  Y/N? Y"},
                               {11, ""},
                               {12, "Thanks for trying!   I like working with you."}}));
    EXPECT_EQ(t.count("mb MNt165 o2 l4 f a a o3 c c f f."), 1u);
    // Entry 1 had its tone three times; the 33 others once; the correction pass three.
    EXPECT_EQ(t.count(tone), 3u + 33u + 3u);
    EXPECT_TRUE(t.ever_showed({{18, " Type  A A"}, {19, " Yes, right again!"}}));
    // No miss in the correction pass: the repeat question.
    EXPECT_EQ(t.row(8), "          Re-run this program  Y/N?");
}

TEST(Lettrix, ACorrectionPassAsksWithTypeAndGivesNoAdvice) {
    Lessons t;
    to_lesson(t);
    t.sim.type("aaa");
    t.sim.key(keys::enter);
    t.sim.type(all_keys.substr(1));
    t.sim.key("Y");
    t.sim.key(keys::enter);
    t.sim.key("a");
    t.run("lettrix");
    // The rebukes go on rotating: this is the fourth.
    EXPECT_EQ(t.row(18), " Type  A a");
    EXPECT_EQ(t.row(19), " No, but keep trying!");
    EXPECT_EQ(t.row(20), " Type  A");
    EXPECT_EQ(t.count(tone), 3u + 33u + 1u);
    EXPECT_EQ(t.count(wrong_tune), 4u);
    EXPECT_EQ(t.screen().text(8, 10, 3),
              "\xdb"
              "A\xdb");
}

// Two misses on every key leave 68 entries for the correction pass; a right key
// there takes its highlight away also after the 34th, so one key blinks at a time.
TEST(Lettrix, ALongCorrectionPassLeavesOneHighlightAtATime) {
    Lessons t;
    to_lesson(t);
    std::string twice;
    for (char k : all_keys) {
        t.sim.type(std::string("xx") + k);
        twice += std::string(2, k);
    }
    t.sim.key("Y");
    t.sim.key(keys::enter);
    t.sim.type(twice.substr(0, 35));
    t.run("lettrix");
    EXPECT_EQ(t.row(18), " Type  O");
    int blinking = 0;
    for (int row = 1; row <= 16; ++row) {
        for (int col = 1; col <= 80; ++col) blinking += t.cell(row, col).fg == 16 ? 1 : 0;
    }
    EXPECT_EQ(blinking, 3);
    EXPECT_EQ(t.at(8, 40, 3), " J ");
    EXPECT_EQ(t.at(5, 49, 3), "\xdbO\xdb");
}

TEST(Lettrix, PraiseRotatesWhateverTheWrongKeysBetween) {
    Lessons t;
    to_lesson(t);
    t.sim.type("ASDxFGHJ");
    t.run("lettrix");
    EXPECT_TRUE(t.ever_showed({{18, " Type the upper case  J J"}, {19, " You're right!"}}));
    EXPECT_TRUE(t.ever_showed({{20, " Type the upper case  F F"}, {21, " Yes, right again!"}}));
    // The short pause over, the highlight is gone and the next key's is shown.
    EXPECT_EQ(t.screen().text(8, 40, 3), " J ");
    EXPECT_EQ(t.screen().text(8, 45, 3),
              "\xdb"
              "K\xdb");
}

TEST(Lettrix, NoAndNoStartNumeric) {
    Lessons t;
    to_lesson(t);
    t.sim.type("xxx");
    t.sim.key(keys::enter);
    t.sim.type(all_keys.substr(1));
    t.sim.type("NN");
    const RunOutcome out = t.run("lettrix");
    EXPECT_EQ(out.how, RunOutcome::How::Switched);
    EXPECT_EQ(out.next, "numeric");
    EXPECT_TRUE(t.ever_showed({{8, "          Re-run this program  Y/N? N"}}));

    // Without a miss there is no correction question.
    Lessons clean;
    to_lesson(clean);
    clean.sim.type(all_keys + "N");
    EXPECT_EQ(clean.run("lettrix").next, "numeric");
    EXPECT_FALSE(clean.ever_showed_text("Correct those errors"));
}

TEST(Lettrix, ARepeatAsksTheLessonKeysInOrderAgain) {
    Lessons t;
    to_lesson(t);
    t.sim.type(all_keys + "Y" + all_keys + "N");
    const RunOutcome out = t.run("lettrix");
    EXPECT_EQ(out.next, "numeric");
    EXPECT_EQ(t.count(wrong_tune), 0u);
    EXPECT_EQ(t.count(tone), 68u);
    // The 35th right key gets the fifth phrase: nothing starts the rotation again.
    EXPECT_TRUE(t.ever_showed({{18, " Type the upper case  A A"}, {19, " Right!  Keep it up!"}}));
}

TEST(Lettrix, ImWaitingComesOnceAtThreeDrillDelaysOfKeyReads) {
    // Where the first request begins to wait.
    Lessons probe;
    to_lesson(probe);
    probe.run("lettrix");
    const std::int64_t wait1 = probe.tunes(tone).at(0).end_ms;

    // A waits 20 s; S's wait, after the short pause and its tone, reaches 24 s
    // of key reads 4 s in.
    Lessons t;
    to_lesson(t);
    t.sim.key("A", wait1 + 20000);
    t.sim.key("S", wait1 + 20000 + 3200 + 10000);
    t.sim.key("D", wait1 + 20000 + 3200 + 10000 + 30000);
    t.run("lettrix");
    const std::int64_t wait2 = t.tunes(tone).at(1).end_ms;
    const auto reminders = t.tunes(waiting_tune);
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].called_ms, wait2 + 4000);
    EXPECT_TRUE(t.ever_showed({{18, " Type the upper case  S I'm waiting!"}}));
}

TEST(Lettrix, WrongKeysAtAnEnterWait) {
    Lessons t;
    t.sim.set_idle_cap_ms(30000);
    t.sim.type("\rabc");
    t.run("lettrix");
    EXPECT_TRUE(t.ever_showed({{21, " The Enter key is on right."}, {22, ""}}));
    EXPECT_TRUE(t.ever_showed({{21, " The Enter key is on right."}, {22, " Try again!"}}));
    EXPECT_TRUE(t.ever_showed({{21, " The Enter key is on right."},
                               {22, "You still have not pressed Enter!"},
                               {23, "I'll press it for you."},
                               {24, ""}}));
    // Three drill delays later the next block is shown.
    EXPECT_EQ(t.row(18), "When typing, press the key with a quick, \"striking\" motion.");
    const auto autos = t.tunes("MB MN t135 o1 L4 g g g e-. o0 f f f d.");
    ASSERT_EQ(autos.size(), 1u);
    EXPECT_EQ(t.count("MB MN T135 o1 L4 g g g e-."), 2u);
    EXPECT_TRUE(
        t.ever_showed({{18, "When typing, press the key with a quick, \"striking\" motion."},
                       {23, "Press Enter key."}}));
}

TEST(Lettrix, AreYouThereOnceAtAnEnterWait) {
    Lessons t;
    t.sim.key(keys::enter, 60000);
    t.run("lettrix");
    const auto reminders = t.tunes("MB MN e f g");
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].called_ms, 24000);
    EXPECT_TRUE(t.ever_showed({{23, "Press Enter key. Are you there?  Please press Enter!"}}));
}

TEST(Lettrix, EscAtAnyWaitStartsHello) {
    struct Case {
        const char* where;
        int enters;
        std::string before;
    };
    const Case cases[] = {
        {"the title's Enter wait", 0, ""},
        {"a request", 8, ""},
        {"the repeat question", 8, all_keys},
    };
    for (const Case& c : cases) {
        Lessons t;
        for (int i = 0; i < c.enters; ++i) t.sim.key(keys::enter);
        t.sim.type(c.before);
        t.sim.key(keys::esc);
        const RunOutcome out = t.run("lettrix");
        EXPECT_EQ(out.how, RunOutcome::How::Switched) << c.where;
        EXPECT_EQ(out.next, "hello") << c.where;
    }

    // Esc typed during block F's pause.
    Lessons pause;
    for (int i = 0; i < 6; ++i) pause.sim.key(keys::enter);
    pause.sim.key(keys::esc, 4000);
    EXPECT_EQ(pause.run("lettrix").next, "hello");
    EXPECT_EQ(pause.sim.time_ms(), 8000);
}

TEST(Lettrix, AFailureShowsTheMessageAndStartsOverFromTheTitle) {
    Lessons t;
    t.write_settings = false;
    t.sim.key("x");
    t.run("lettrix");
    EXPECT_EQ(t.row(9), "         A computer error has just occurred.");
    EXPECT_EQ(t.row(15), "         Press any key.");
    // The key started the lesson over, which failed again.
    std::size_t beeps = 0;
    for (const SoundEvent& e : t.sim.sounds()) beeps += e.kind == SoundEvent::Kind::Beep ? 1 : 0;
    EXPECT_EQ(beeps, 2u);

    Lessons no_hello(Hello::Missing);
    no_hello.sim.key(keys::esc);
    no_hello.run("lettrix");
    EXPECT_EQ(no_hello.row(9), "         A computer error has just occurred.");
}

}  // namespace
}  // namespace lessons_test
