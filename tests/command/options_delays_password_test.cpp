// SPDX-License-Identifier: MIT
// Options h (time delays) and j (password): their screens, their rules and what
// the save writes.
#include <string>

#include "machine/keys.h"
#include "tests/command/quorb_fixture.h"

namespace quorb_test {
namespace {

TEST(QuorbDelays, TheDelayScreenRaisesLowValuesAndShowsBoth) {
    Quorb q;
    // The drill delay is below its shortest value of 2000 and must be raised. The game delay is
    // above the 10000 shown on its row and must stay as it is, since this screen corrects low
    // values and leaves high ones.
    q.settings.drill_delay = 1000;
    q.settings.game_delay = 12000;
    q.pass_gate();
    q.sim.type("h");
    q.run();
    EXPECT_TRUE(q.shows(5, 15, "Option h    Change Time Delay"));
    EXPECT_TRUE(q.shows(8, 40, "- -  Time Delay Settings  - -"));
    EXPECT_TRUE(q.shows(10, 6, "D       Drill Program "));
    EXPECT_TRUE(q.shows(10, 66, " 2000 "));
    EXPECT_TRUE(q.shows(11, 40, " 800     2000    10000"));
    EXPECT_TRUE(q.shows(11, 66, " 12000 "));
    EXPECT_TRUE(q.shows(14, 6, "Your selection?"));

    // A second run with the same settings: opening option h and leaving by Esc is enough for the
    // raised value to reach the file.
    Quorb saved;
    saved.settings = q.settings;
    Settings after = saved_after(saved, "h" + std::string(keys::esc));
    EXPECT_EQ(after.drill_delay, 2000);
    EXPECT_EQ(after.game_delay, 12000);
}

TEST(QuorbDelays, TheEditorStepsClampsAndWarns) {
    Quorb q;
    // One step is 200, so l would give 30100; the value stops at 30000 with a beep and a warning.
    q.settings.drill_delay = 29900;
    q.pass_gate();
    q.sim.type("hdl");
    q.run();
    EXPECT_TRUE(q.shows(6, 15, "Change the time delay on the drill program."));
    EXPECT_TRUE(q.shows(8, 15, "Current Setting:"));
    EXPECT_TRUE(q.shows(8, 32, " 30000 "));
    EXPECT_EQ(q.screen().cell(8, 33).bg, 7);
    EXPECT_TRUE(q.shows(15, 15, "Longest delay! "));
    EXPECT_EQ(q.beeps(), 1);

    Quorb game;
    game.settings.game_delay = 12000;
    // A step longer from 12000 brings the value down to the game's limit of 10000. The first Esc
    // leaves the editor, the second the delay screen.
    Settings after = saved_after(game, "hwl" + std::string(keys::esc) + keys::esc);
    EXPECT_EQ(after.game_delay, 10000);

    Quorb shorter;
    shorter.settings.drill_delay = 2000;
    shorter.pass_gate();
    // Capitals work here as well as small letters. S and s at the shortest delay beep once each
    // and x once more, which makes 3.
    shorter.sim.type("hDSsx");
    shorter.run();
    EXPECT_TRUE(shorter.shows(15, 15, "Shortest delay! "));
    EXPECT_TRUE(shorter.shows(18, 15, "Type L S or Esc! "));
    EXPECT_TRUE(shorter.shows(8, 32, " 2000  "));  // no digit left of the five-digit value
    EXPECT_EQ(shorter.beeps(), 3);

    Quorb steps;
    steps.settings.drill_delay = 8000;
    steps.settings.game_delay = 2000;
    // Three steps longer give 8000 + 3 * 200 = 8600 and one step shorter gives 2000 - 200 = 1800.
    // Both editors are visited in one stay on the delay screen, so neither change may undo the
    // other.
    after = saved_after(steps, "hdlll" + std::string(keys::esc) + "ws" + keys::esc + keys::esc);
    EXPECT_EQ(after.drill_delay, 8600);
    EXPECT_EQ(after.game_delay, 1800);
}

TEST(QuorbPassword, ChangedPasswordIsSavedByEscAndTheOldOneRefused) {
    Quorb q;
    // After j and y the new password is typed twice; the blank answers the reminder's "Press any
    // key" and Esc leaves the option.
    Settings saved = saved_after(q, "jyquorb\rquorb\r " + std::string(keys::esc));
    EXPECT_TRUE(check_password(test_hasher(), saved, "QUORB"));
    EXPECT_FALSE(check_password(test_hasher(), saved, "CLAVITOR"));

    // The next start admits the new password and refuses the old one.
    Quorb next;
    next.settings = saved;
    // pass_gate types the old password, which now counts as one failure and gives the one beep
    // expected; "quorb" is then admitted.
    next.pass_gate();
    next.sim.type("quorb\r");
    next.run();
    EXPECT_EQ(next.beeps(), 1);
    EXPECT_TRUE(next.shows(3, 32, "Command Module"));
}

TEST(QuorbPassword, ChangedPasswordIsSavedByOptionGsD) {
    Quorb q(true);
    q.pass_gate();
    q.sim.type("jyquorb\rquorb\r ");
    // Goes back to the command menu, where g can be chosen; the changed password must be saved on
    // this way out too.
    q.sim.key(keys::esc);
    q.sim.type("gdy");
    EXPECT_EQ(q.run().next, "exams");
    EXPECT_TRUE(check_password(test_hasher(), q.saved_settings(), "QUORB"));
}

TEST(QuorbPassword, AMismatchAtTheConfirmationChangesNothing) {
    Quorb q;
    // The two entries differ in their last letter. No blank follows them, because the reminder
    // appears after a match and not here.
    Settings saved = saved_after(q, "jyquorb\rquorn\r" + std::string(keys::esc));
    EXPECT_TRUE(check_password(test_hasher(), saved, "CLAVITOR"));
    EXPECT_FALSE(check_password(test_hasher(), saved, "QUORB"));

    Quorb shown;
    shown.pass_gate();
    shown.sim.type("jyquorb\rquorn\r");
    std::string during_pause;
    // The message stands for a pause, so the screen is copied when this key is read, before the
    // run goes on.
    shown.sim.key("x", 5000);
    shown.sim.on_read([&] { during_pause = shown.row(20); });
    shown.run();
    EXPECT_EQ(during_pause, std::string(14, ' ') + "The two passwords differ.  Nothing changed.");
    EXPECT_EQ(shown.beeps(), 1);
}

TEST(QuorbPassword, ScreensShowOnlyAsterisks) {
    Quorb q;
    q.pass_gate();
    q.sim.type("j");
    q.run();
    EXPECT_TRUE(q.shows(5, 15, "Option j    Change Program Password"));
    EXPECT_TRUE(q.shows(8, 15, "The current password is ********.  Type"));
    EXPECT_TRUE(q.shows(9, 15, "Y to change, N returns to Command Module."));

    Quorb typing;
    typing.pass_gate();
    typing.sim.type("jyqu");
    typing.run();
    EXPECT_TRUE(typing.shows(8, 15, "OK, but QUORB isn't bad!"));
    // Two letters typed leave ten of the twelve guide underscores.
    EXPECT_TRUE(typing.shows(12, 20, "**__________"));

    Quorb reminded;
    reminded.pass_gate();
    reminded.sim.type("jyzebra\rzebra\r");
    reminded.run();
    EXPECT_TRUE(reminded.shows(11, 10, "Write the password in your book.  You will"));
    EXPECT_TRUE(reminded.shows(12, 10, "not be able to use the QUORB System unless"));
    // Five asterisks for the five letters of "zebra". The whole row is compared, and the two
    // checks below cover the rest of the screen in capitals and small letters.
    EXPECT_EQ(reminded.row(13), std::string(9, ' ') + "you remember *****");
    EXPECT_FALSE(reminded.has("ZEBRA"));
    EXPECT_FALSE(reminded.has("zebra"));
    EXPECT_TRUE(reminded.shows(23, 2, "Press any key  "));
}

TEST(QuorbPassword, ARefusedNewPasswordNeverReplacesTheOld) {
    // Too short and then given up, a digit, and a blank between words.
    for (const char* typed : {"x\rn", "ab1\r", "two words\r"}) {
        SCOPED_TRACE(typed);
        Quorb q;
        q.pass_gate();
        q.sim.type(std::string("jy") + typed);
        // Esc at the fresh prompt (or, after giving up, at the option screen),
        // then back to the menu and out.
        q.sim.key(keys::esc);
        q.sim.key(keys::esc);
        q.sim.key(keys::esc);
        EXPECT_EQ(q.run().how, RunOutcome::How::Switched);
        // The settings must have been written, or the check below would pass on a file that was
        // never saved again.
        ASSERT_EQ(q.sim.files().writes_of("CONTROLS"), 1);
        EXPECT_TRUE(check_password(test_hasher(), q.saved_settings(), "CLAVITOR"));
    }
    Quorb other;
    other.pass_gate();
    // A key other than Y or N at the first question is answered by a message that stands for a
    // pause, so it is copied during that pause.
    other.sim.type("jx");
    std::string during_pause;
    other.sim.key("x", 5000);
    other.sim.on_read([&] { during_pause = other.at(10, 15, 17); });
    other.run();
    EXPECT_EQ(during_pause, "Only type Y or N!");
}

}  // namespace
}  // namespace quorb_test
