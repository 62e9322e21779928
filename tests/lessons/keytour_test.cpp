// SPDX-License-Identifier: MIT
// KEYTOUR on the simulated machine: the twelve Enter waits, the wrong keys and
// the automatic Enter, the reminder, the melody and the error handler.
#include <string>

#include "lessons_fixture.h"

namespace lessons_test {
namespace {

constexpr std::string_view wrong_tune = "MB MN T135 o1 L4 g g g e-.";
constexpr std::string_view auto_tune = "MB MN t135 o1 L4 g g g e-. o0 f f f d.";
constexpr std::string_view reminder_tune = "MB MN e f g";
const std::string prompt = "Press Enter key to continue.";

void enters(Lessons& t, int n) {
    for (int i = 0; i < n; ++i) t.sim.key(keys::enter);
}

TEST(Keytour, TwelveEntersLeadFromTheTitleToLettrix) {
    Lessons t;
    enters(t, 11);
    EXPECT_EQ(t.run("keytour").how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(t.row(15), "Each of the keyboard's sections will be evaluated,");

    Lessons full;
    enters(full, 12);
    const RunOutcome out = full.run("keytour");
    EXPECT_EQ(out.how, RunOutcome::How::Switched);
    EXPECT_EQ(out.next, "lettrix");
    EXPECT_FALSE(full.ever_showed_text("The Enter key is on right."));
    EXPECT_FALSE(full.ever_showed_text("Are you there?"));
    EXPECT_EQ(full.count(wrong_tune), 0u);
}

TEST(Keytour, TitleScreenAndItsFlashingWait) {
    Lessons t;
    t.run("keytour");
    const Screen& s = t.screen();
    EXPECT_EQ(s.text(8, 26, 8), "Clavitor");
    EXPECT_EQ(s.text(11, 26, 23), " Keyboard Introduction ");
    EXPECT_EQ(s.cell(11, 26).fg, 0);
    EXPECT_EQ(s.cell(11, 26).bg, 7);
    EXPECT_EQ(s.text(6, 21, 1), "\xda");
    EXPECT_EQ(s.text(17, 55, 1), "\xd9");
    // The Enter key symbol blinks black on white inside its frame.
    EXPECT_EQ(s.text(22, 67, 4), "<\xc4\xc4\xd9");
    for (int col = 67; col <= 70; ++col) {
        EXPECT_EQ(s.cell(22, col).fg, 16) << col;
        EXPECT_EQ(s.cell(22, col).bg, 7) << col;
    }
    EXPECT_EQ(s.text(21, 66, 6), "\xda\xc4\xc4\xc4\xc4\xbf");
    EXPECT_EQ(s.text(23, 66, 6), "\xc0\xc4\xc4\xc4\xc4\xd9");
    EXPECT_EQ(s.text(23, 1, 29), prompt + " ");
    EXPECT_EQ(s.col(), 30);
    EXPECT_EQ(t.count("MB MN O3 L16 C C#"), 1u);
}

// Screens 1-6 show the Enter key symbol, 7-10 do not.
TEST(Keytour, TheFirstWaitWithoutTheSymbolIsScreenSeven) {
    Lessons six;
    enters(six, 7);
    six.run("keytour");
    EXPECT_EQ(six.row(16), "Just simply press Enter key when requested.");
    EXPECT_EQ(six.screen().text(22, 67, 1), "<");

    Lessons seven;
    enters(seven, 8);
    seven.run("keytour");
    EXPECT_EQ(seven.row(18), "See, it isn't so bad without the flashing key.");
    EXPECT_EQ(seven.row(22), "");
    EXPECT_EQ(seven.row(21), "");
    EXPECT_EQ(seven.row(23), prompt);
    // The drawn keyboard and its heading stay.
    EXPECT_EQ(seven.row(2),
              "         The IBM Personal Computer's keyboard contains three sections.");
}

TEST(Keytour, WrongKeysAtAPlainWait) {
    Lessons one;
    enters(one, 8);
    one.sim.key("x");
    one.run("keytour");
    EXPECT_EQ(one.row(21), " The Enter key is on right.");
    EXPECT_EQ(one.row(22), "");
    EXPECT_EQ(one.row(23), prompt);
    EXPECT_EQ(one.count(wrong_tune), 1u);

    Lessons two;
    enters(two, 8);
    two.sim.type("xq");
    two.run("keytour");
    EXPECT_EQ(two.row(21), " The Enter key is on right.");
    EXPECT_EQ(two.row(22), " Try again!");
    EXPECT_EQ(two.count(wrong_tune), 2u);

    // The third shows the message for 1.6 drill delays, then goes on to screen 8.
    Lessons three;
    enters(three, 8);
    three.sim.type("xqz");
    three.run("keytour");
    ASSERT_EQ(three.count(auto_tune), 1u);
    EXPECT_EQ(three.count(wrong_tune), 2u);
    EXPECT_TRUE(three.ever_showed({{21, ""}, {22, "No, I'll press Enter for you."}, {23, ""}}));
    EXPECT_EQ(three.row(15), "Press the Esc key to quit a program and return to the");
    EXPECT_EQ(three.row(22), "");
    EXPECT_EQ(three.sim.time_ms(), three.tunes(auto_tune)[0].called_ms + 12800);
}

TEST(Keytour, WrongKeysCarryOverTheFlashingWaits) {
    Lessons t;
    t.sim.key("x");
    t.sim.key(keys::enter);
    t.sim.type("ab");
    // Screen 1 after the automatic Enter: a fourth wrong key.
    t.sim.key("c");
    t.run("keytour");
    ASSERT_EQ(t.count(auto_tune), 1u);
    EXPECT_EQ(t.count(wrong_tune), 3u);
    EXPECT_TRUE(t.ever_showed({{22, "No, I'll press Enter for you."}}));
    EXPECT_EQ(t.row(15), "Let's review the features of the keyboard.");
    // Past three, a wrong key at a flashing wait brings only the tune and the first line.
    EXPECT_EQ(t.row(21).substr(0, 28), " The Enter key is on right. ");
    EXPECT_EQ(t.screen().text(22, 1, 14), std::string(14, ' '));
}

TEST(Keytour, AreYouThereComesOnceAtFiveDrillDelays) {
    Lessons t;
    t.sim.key(keys::enter, 100000);
    t.run("keytour");
    const auto reminders = t.tunes(reminder_tune);
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].called_ms, 40000);
    // Written at the cursor, over the left of the symbol frame's bottom line.
    EXPECT_TRUE(
        t.ever_showed({{23, prompt + " Are you there?  Please press Enter key. \xc4\xd9"}}));
    // The keyboard screen's wait goes on from a count already past the reminder.
    EXPECT_EQ(t.screen().text(23, 1, 40), prompt + std::string(12, ' '));

    // The polls of the title's wait count towards the keyboard screen's reminder.
    Lessons carried;
    carried.sim.key(keys::enter, 30000);
    carried.run("keytour");
    const auto later = carried.tunes(reminder_tune);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].called_ms, 40000);
    EXPECT_EQ(carried.row(19), "The Enter key is also on the right-hand side.");
    EXPECT_EQ(carried.screen().text(23, 1, 69),
              prompt + " Are you there?  Please press Enter key. ");
    EXPECT_EQ(carried.screen().col(), 70);
}

TEST(Keytour, PlainWaitsStartTheirCountsAgain) {
    Lessons t;
    enters(t, 7);
    t.sim.key(keys::enter, 35000);  // screen 6's flashing wait, near the reminder
    t.sim.key(keys::enter, 80000);  // screen 7
    EXPECT_EQ(t.run("keytour").how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(t.row(15), "Press the Esc key to quit a program and return to the");
    // Screen 7 is plain: its reminder comes 40 seconds after it began.
    const auto reminders = t.tunes(reminder_tune);
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].called_ms, 35000 + 40000);
}

TEST(Keytour, EscAtTheFirstWaitStartsHello) {
    Lessons t;
    t.sim.key(keys::esc);
    const RunOutcome out = t.run("keytour");
    EXPECT_EQ(out.how, RunOutcome::How::Switched);
    EXPECT_EQ(out.next, "hello");
}

TEST(Keytour, TunesOffDropsOnlyTheMelody) {
    for (int tunes_on : {0, 1}) {
        Lessons t;
        t.settings.tunes_on = tunes_on;
        enters(t, 2);
        t.sim.key("x");
        t.run("keytour");
        const std::size_t melody = tunes_on != 0 ? 1u : 0u;
        EXPECT_EQ(t.count("MB T165 O2 L4 MN F A A O3 C C F F."), melody) << tunes_on;
        EXPECT_EQ(t.count("O3 G+ A F F C C O2 A A."), melody) << tunes_on;
        EXPECT_EQ(t.count("MB MN O3 L16 C C#"), 1u) << tunes_on;
        EXPECT_EQ(t.count(wrong_tune), 1u) << tunes_on;
    }
}

TEST(Keytour, DrawnKeyboardLabels) {
    Lessons t;
    enters(t, 1);
    t.run("keytour");
    const Screen& s = t.screen();
    EXPECT_EQ(s.text(7, 7, 8), "FUNCTION");
    EXPECT_EQ(s.text(8, 9, 4), "KEYS");
    EXPECT_EQ(s.text(7, 26, 24), "MAIN KEYBOARD CONTAINING");
    EXPECT_EQ(s.text(8, 69, 3), "PAD");
    EXPECT_EQ(t.row(16), "The Function keys are on the left-hand side.");
}

TEST(Keytour, AFailureShowsTheMessageAndStartsOver) {
    // No settings file: the message, a key, and the title again.
    Lessons t;
    t.write_settings = false;
    t.sim.key("x");
    t.run("keytour");
    EXPECT_TRUE(t.ever_showed({{10, "         A computer error just occurred."},
                               {12, "         Press any key to continue."}}));
    EXPECT_EQ(t.row(10), "         A computer error just occurred.");
    EXPECT_EQ(t.sim.sounds().front().kind, SoundEvent::Kind::Beep);

    // HELLO missing: Esc brings the message; a key starts the tour again.
    Lessons no_hello(Hello::Missing);
    no_hello.sim.key(keys::esc);
    no_hello.sim.key("x");
    no_hello.run("keytour");
    EXPECT_TRUE(no_hello.ever_showed_text("A computer error just occurred."));
    EXPECT_EQ(no_hello.screen().text(11, 26, 23), " Keyboard Introduction ");
}

}  // namespace
}  // namespace lessons_test
