// SPDX-License-Identifier: MIT
// HELLO on the simulated machine: the menu, each key starting its program, a
// refused key, the confirmed quit that ends the suite, and a program missing
// from the build.
#include <string>

#include "machine/keys.h"
#include "tests/title/title_fixture.h"

namespace title_test {
namespace {

// Played whenever the menu asks for a choice, so the tests count its plays to learn how often the
// menu asked: one for an untouched menu, three after two refused keys.
const char* const hello_chime = "MB ML O3 L16 D D#";

TEST(Hello, MenuShowsEveryChoiceAndAsksAfterItsChime) {
    Suite h;
    // No key is queued, so the run stops at the menu's question and leaves the finished menu on
    // the screen to be read.
    EXPECT_EQ(h.run("hello").how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(h.at(4, 29, 19), " Introduction Menu ");
    EXPECT_EQ(h.screen().cell(4, 29).bg, 7);
    const char* const lines[] = {"K    Keyboard introduction", "L    Main keyboard lesson",
                                 "N    Numeric keypad lesson", "D    Typing drills",
                                 "W    Word Zinger",           "Q    Quit"};
    // The six choices stand on every other row, 6, 8, 10, 12, 14 and 16, which leaves row 18 for
    // the question. Each is read at its own length, so text after it in the row is not compared.
    int row = 6;
    for (const char* line : lines) {
        EXPECT_EQ(h.at(row, 18, static_cast<int>(std::string(line).size())), line);
        row += 2;
    }
    EXPECT_EQ(h.at(18, 18, 16), "Your selection? ");
    EXPECT_EQ(h.at(23, 2, 12), "Esc to quit.");
    // 0xDA and 0xD9 are the upper left and lower right corners of a single-line frame in code page
    // 437. Checking these two cells pins the box to rows 2-20 and columns 8-69.
    EXPECT_EQ(h.screen().cell(2, 8).ch, 0xDA);
    EXPECT_EQ(h.screen().cell(20, 69).ch, 0xD9);
    EXPECT_EQ(h.tunes(hello_chime).size(), 1u);
}

TEST(Hello, EachKeyStartsItsProgram) {
    const std::pair<Key, const char*> cases[] = {
        {"k", "keytour"}, {"K", "keytour"}, {"l", "lettrix"}, {"n", "numeric"},
        {"N", "numeric"}, {"d", "drills"},  {"D", "drills"},  {"w", "zinger"},
    };
    for (const auto& [key, program] : cases) {
        SCOPED_TRACE(key);
        // Each key gets a fresh suite, because a run ends by switching to the chosen program and
        // its screen is compared afterwards.
        Suite h;
        h.key(key);
        RunOutcome out = h.run("hello");
        EXPECT_EQ(out.how, RunOutcome::How::Switched);
        EXPECT_EQ(out.next, program);
        EXPECT_EQ(h.at(22, 2, 21), "Just a moment please.");
    }
}

TEST(Hello, OtherKeysAreRefusedAndTheMenuAsksAgain) {
    Suite h;
    h.type("x");
    h.key(keys::enter);
    h.type("d");
    RunOutcome out = h.run("hello");
    EXPECT_EQ(out.next, "drills");
    // The x and the Enter are refused with one beep each, and the accepted d adds none. The chime
    // sounds once for the first question and again after each refusal, 1 + 2 = 3.
    EXPECT_EQ(h.count_sounds(SoundEvent::Kind::Beep), 2);
    EXPECT_EQ(h.tunes(hello_chime).size(), 3u);

    // This run stops right after the refusal. With an accepted key behind it, row 22 would show
    // the "Just a moment please." of a starting program instead.
    Suite refused;
    refused.type("7");
    EXPECT_EQ(refused.run("hello").how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(refused.at(22, 2, 41), "Please press one of the keys on the menu.");
    EXPECT_EQ(refused.at(18, 18, 16), "Your selection? ");
}

TEST(Hello, QuitAskedWithEscOrQEndsTheSuiteOnYes) {
    for (const Key& quit : {keys::esc, Key("q"), Key("Q")}) {
        SCOPED_TRACE(quit);
        // The question is left unanswered here so that it can be read on row 18, where it takes
        // the place of "Your selection? ". The second suite below gives the answer.
        Suite asked;
        asked.key(quit);
        asked.run("hello");
        EXPECT_EQ(asked.at(18, 18, 26), "Quit                  Y/N?");

        Suite h;
        h.key(quit);
        h.type("y");
        EXPECT_EQ(h.run("hello").how, RunOutcome::How::Ended);
        EXPECT_EQ(h.row(1), "Happy Keyboarding");
        // Every row below the farewell must be blank, so no part of the menu or its box may
        // survive the ending. A failure prints the row number.
        for (int r = 2; r <= 25; ++r) EXPECT_EQ(h.row(r), "") << r;
    }
    // A refusal shown before is gone while the question is asked.
    for (const Key& quit : {keys::esc, Key("q")}) {
        SCOPED_TRACE(quit);
        Suite refused;
        refused.type("7");
        refused.key(quit);
        EXPECT_EQ(refused.run("hello").how, RunOutcome::How::WaitingForInput);
        EXPECT_EQ(refused.at(18, 18, 26), "Quit                  Y/N?");
        EXPECT_EQ(refused.row(22), "");
    }
    // Any other answer keeps the menu.
    Suite h;
    // The n must be used up as the answer to the quit question. N is also the menu key for the
    // numeric lesson, so if it reached the menu the next program would be numeric, not zinger.
    h.type("qnw");
    RunOutcome out = h.run("hello");
    EXPECT_EQ(out.next, "zinger");
}

TEST(Hello, ProgramMissingFromTheBuildIsReportedAndTheMenuReturns) {
    // ZINGER is started by file name, KEYTOUR (which has none) by short name.
    for (const auto& [missing, key] : {std::pair{"zinger", "w"}, std::pair{"keytour", "k"}}) {
        SCOPED_TRACE(missing);
        Suite h(missing);
        h.type(key);
        // The blank answers "Press any key." on the error screen. The d then starts DRILLS, which
        // shows that the menu is back and working.
        h.type(" ");
        h.type("d");
        RunOutcome out = h.run("hello");
        EXPECT_EQ(out.next, "drills");

        // A second suite gets only the menu key, so the run stops on the error screen and its rows
        // can be compared.
        Suite shown(missing);
        shown.type(key);
        shown.run("hello");
        EXPECT_EQ(shown.row(8), "         File not found.");
        EXPECT_EQ(shown.row(10), "         That program is not on this diskette.");
        EXPECT_EQ(shown.row(16), "         Press any key.");
    }
}

TEST(Hello, MissingSettingsShowTheFailingStepAndStartOver) {
    Suite h;
    h.write_controls = false;
    // The blank leaves the first error screen and HELLO starts over. CONTROLS is still missing, so
    // it fails again and waits there, which makes two beeps.
    h.type(" ");
    EXPECT_EQ(h.run("hello").how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(h.row(12), "         You found a bug in the program in line 5");
    EXPECT_EQ(h.count_sounds(SoundEvent::Kind::Beep), 2);
}

}  // namespace
}  // namespace title_test

namespace title_test {
namespace {

TEST(Hello, DamagedSettingsAreNamedAndEscEndsTheSuite) {
    // The first text has only three values. The second has fourteen, but a letter stands where the
    // first number belongs. Both must lead to the same message.
    for (const char* controls : {"1,0,1\r\n", "x,0,1,1,0,0,\"\",\"\",\"\",\"\",800,8000,0,0\r\n"}) {
        SCOPED_TRACE(controls);
        Suite shown;
        shown.write_controls = false;
        shown.put_file("CONTROLS", controls);
        EXPECT_EQ(shown.run("hello").how, RunOutcome::How::WaitingForInput);
        EXPECT_EQ(shown.row(5), "         A computer error has occurred.");
        EXPECT_EQ(shown.row(8), "         CONTROLS is damaged.  Ask your instructor.");
        EXPECT_EQ(shown.row(12), "") << "not a bug in the program";
        EXPECT_EQ(shown.row(16), "         Press any key.");
        EXPECT_EQ(shown.row(23), " Esc to quit.");
        EXPECT_EQ(shown.screen().cell(23, 2).bg, 7);

        Suite left;
        left.write_controls = false;
        left.put_file("CONTROLS", controls);
        left.type(" ");  // HELLO again, failing again
        left.key(keys::esc);
        EXPECT_EQ(left.run("hello").how, RunOutcome::How::Ended);
        EXPECT_EQ(left.count_sounds(SoundEvent::Kind::Beep), 3);  // two errors and the ending
        EXPECT_EQ(left.row(1), "Happy Keyboarding");
    }
    // A missing CONTROLS keeps its bug line, with the way out too.
    Suite missing;
    missing.write_controls = false;
    // Esc ends the suite straight from the error screen, where a blank would start HELLO over. The
    // menu is never reached, so no quit question comes first.
    missing.key(keys::esc);
    EXPECT_EQ(missing.run("hello").how, RunOutcome::How::Ended);
}

}  // namespace
}  // namespace title_test
