// SPDX-License-Identifier: MIT
// Before the first word: the title screen, the directions, the three choice
// screens, the press-space wait, the way back to DRILLS with the play count
// screens, and the warm-up warning from the 7th game.
#include <cstdint>
#include <optional>

#include "machine/keys.h"
#include "tests/wordgame/zinger_fixture.h"
#include "wordgame/prompts.h"

namespace zinger_test {
namespace {

TEST(Start, TitleScreen) {
    Zinger z;
    EXPECT_EQ(z.run().how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(z.at(6, 27, 8), "Clavitor");
    EXPECT_EQ(z.at(8, 31, 13), " Word Zinger ");
    EXPECT_EQ(z.cell(8, 31).bg, 7);
    EXPECT_EQ(z.at(16, 27, 21), "Type D for Directions");
    EXPECT_EQ(z.at(17, 27, 22), "Esc for Bulletin Board");
    EXPECT_EQ(z.at(18, 27, 21), "Space bar to continue");
    // 0xDA and 0xD9 are the upper left and lower right corners of a single-line box in code page
    // 437, so these two cells fix the frame from row 4, column 20 to row 20, column 56.
    EXPECT_EQ(z.cell(4, 20).ch, 0xDA);
    EXPECT_EQ(z.cell(20, 56).ch, 0xD9);
    EXPECT_EQ(z.tunes("MB ML o3 l16 d d#"), 1);
    EXPECT_TRUE(clv::test::matches_golden(z.screen(), "wordgame/golden/title_screen.txt"));
}

TEST(Start, TitleKeyChoosesTheWay) {
    struct Case {
        Key key;
        const char* shown;
    };
    const Case cases[] = {
        {" ", "- - - - - - - - - DRILLS: - - - - - - - - -"},
        {keys::enter, "- - - - - - - - - DRILLS: - - - - - - - - -"},
        {"x", "- - - - - - - - - DRILLS: - - - - - - - - -"},
        {keys::f1, "- - - - - - - - - DRILLS: - - - - - - - - -"},
        {"d", "Word Zinger builds skills in typing"},
        {"D", "Word Zinger builds skills in typing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Zinger z;
        z.sim.key(c.key);
        z.run();
        EXPECT_EQ(z.at(7, 12, static_cast<int>(std::string(c.shown).size())), c.shown);
    }
}

// The key arrives at time 0, before the title is drawn, and still counts; emptying the keyboard
// buffer before the title's wait would lose it.
TEST(Start, KeyTypedBeforeTheTitleIsTaken) {
    Zinger z;
    z.sim.key("d", 0);
    z.run();
    EXPECT_EQ(z.at(7, 12, 35), "Word Zinger builds skills in typing");
}

// Page n is reached with d and n - 1 space bars, in a fresh program every round. Round 10 presses
// the ninth space and has to land on the title again.
TEST(Start, DirectionsShowNinePagesThenTheTitle) {
    struct Page {
        int row, col;
        const char* text;
    };
    const Page pages[] = {
        {14, 12, "Think the whole word or phrase as you type it."},
        {17, 12, "6  User Created Words"},
        {16, 12, "7  Type comma and one space      3"},
        {11, 12, "will `overlook' the errors indicated."},
        {10, 12, "to develop your keyboarding skills."},
        {7, 32, "  WORD   "},
        {12, 12, "Missed words are shown later for retyping."},
        {12, 12, "errors permitted, then you'll go Wacko!"},
        {15, 12, "After all, Instructors must have their fun!"},
    };
    for (int page = 1; page <= 10; ++page) {
        SCOPED_TRACE(page);
        Zinger z;
        z.settings.user_words_on = 1;
        z.sim.key("d");
        for (int i = 1; i < page; ++i) z.sim.key(" ");
        z.run();
        if (page == 10) {
            EXPECT_EQ(z.at(8, 31, 13), " Word Zinger ");
            // One title tune comes from the first title, the other from the return after the ninth
            // page. The continue below keeps page - 1 = 9 from indexing past the nine entries of
            // pages.
            EXPECT_EQ(z.tunes("MB ML o3 l16 d d#"), 2);
            continue;
        }
        const Page& p = pages[page - 1];
        EXPECT_EQ(z.at(p.row, p.col, static_cast<int>(std::string(p.text).size())), p.text);
        EXPECT_EQ(z.at(5, 30, 13), " Word Zinger ");
        EXPECT_EQ(z.cell(3, 4).ch, 0xDA);
        EXPECT_EQ(z.at(23, 2, 29), "Press space bar to continue. ");
        if (page == 6) {
            EXPECT_EQ(z.cell(7, 32).bg, 7);
        }
        if (page == 9) {
            EXPECT_EQ(z.at(11, 30, 13), " Wacko Wacko ");
            EXPECT_EQ(z.cell(11, 30).fg, 16);
            EXPECT_EQ(z.cell(11, 30).bg, 7);
            EXPECT_EQ(z.tunes("mb ml o2 L16 B B- A A- G G- F E E- D D-"), 1);
        }
    }
}

// The first run ends on a refused key, so the screen left to check is the drill menu with its
// refusal. The shorter runs after it start afresh, so no message from an earlier refusal can stand
// on row 22.
TEST(Start, MenusRefuseBackUpAndChooseTheGame) {
    // Title, drill menu, after-word menu, case menu and back again with Esc.
    Zinger z;
    for (const char* k : {" ", "1", "3"}) z.sim.key(k);
    z.sim.key(keys::esc);  // case menu -> after-word menu
    z.sim.key(keys::esc);  // -> drill menu
    z.sim.key("6");        // refused: user words are off
    z.run();
    EXPECT_EQ(z.at(22, 15, 9), "Only 1-5!");
    EXPECT_EQ(z.at(10, 12, 51), "1  Two Letter Words.  This is a confidence builder.");
    // With user words off the sixth line stays blank. The 21 cells are the length of "6  User
    // Created Words", which the second page of the directions shows at the same row and column.
    EXPECT_EQ(z.at(17, 12, 21), std::string(21, ' '));
    EXPECT_EQ(z.at(20, 15, 15), "Your selection?");
    EXPECT_EQ(z.at(21, 15, 32), "Press Esc to back up a \"window.\"");
    // Column 21 is the E of Esc: the line starts at column 15 and "Press " fills six cells.
    EXPECT_EQ(z.cell(21, 21).bg, 7);
    EXPECT_EQ(z.tunes("mb ml o3 l16 F# G"), 3);
    EXPECT_EQ(z.tunes(" MB ML O3 L16 G# A"), 2);
    EXPECT_EQ(z.tunes("mb ml o3 c c#"), 1);

    struct Refusal {
        std::vector<Key> keys;
        const char* message;
    };
    // The last key of a row is the refused one; those before it open the menu under test. 0 and 8
    // lie just outside the ranges 1-5 and 1-7, and a cursor key is refused like a wrong digit.
    const Refusal refusals[] = {
        {{" ", "a"}, "Only 1-5!"},
        {{" ", "0"}, "Only 1-5!"},
        {{" ", "1", " "}, "Only 1 - 7!"},
        {{" ", "1", "8"}, "Only 1 - 7!"},
        {{" ", "1", "1", "3"}, "Only 1 or 2!"},
        {{" ", "1", "1", keys::left}, "Only 1 or 2!"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        Zinger refused;
        for (const Key& k : r.keys) refused.sim.key(k);
        refused.run();
        EXPECT_EQ(refused.at(22, 15, static_cast<int>(std::string(r.message).size())), r.message);
    }

    Zinger back;
    back.sim.key(" ");
    back.sim.key(keys::esc);
    back.run();
    EXPECT_EQ(back.at(8, 31, 13), " Word Zinger ");
}

TEST(Start, UserWordsDrillWhenSwitchedOn) {
    Zinger z;
    z.settings.user_words_on = 1;
    for (const char* k : {" ", "6", "2", "1"}) z.sim.key(k);
    // The state is built by hand here instead of by started(), so the settings have to be written
    // before Stage::Start reads them; otherwise the switch would be set in the fixture alone.
    z.write_settings();
    ZingerState s(z.sim.machine());
    z.run_from(s, Stage::Start);
    EXPECT_EQ(s.drill, 6);
    EXPECT_EQ(s.play_list[0], "School ");
    EXPECT_EQ(z.row(24), std::string(18, ' ') + "Press space bar after typing word.");
}

// The press-space wait on its own, until its key or until no key will come:
// the milliseconds it took, or nothing.
std::optional<std::int64_t> wait_for_space(ZingerState& s) {
    try {
        return press_space_wait(s).waited_ms;
    } catch (const OutOfInput&) {
        return std::nullopt;
    }
}

// The question is due after nine game delays: 9 x 800 = 7200 ms in the first part, 9 x 2000 =
// 18000 ms with the fixture's own delay in the other two. The last key, at 17999, comes one
// millisecond before it.
TEST(Start, AreYouThereComesOnceAfterNineGameDelays) {
    Zinger z;
    z.settings.game_delay = 800;
    ZingerState s = z.started();
    z.sim.key(" ", 20000);
    EXPECT_EQ(wait_for_space(s), std::optional<std::int64_t>(20000));
    std::vector<std::int64_t> reminders;
    // The sounds are searched here because their time matters and tunes() gives just a count.
    // Comparing the whole list with {7200} also proves that the question is not repeated before
    // the key at 20000.
    for (const SoundEvent& e : z.sim.sounds()) {
        if (e.kind == SoundEvent::Kind::Tune && e.text == "MB MN e f g") {
            reminders.push_back(e.called_ms);
        }
    }
    EXPECT_EQ(reminders, std::vector<std::int64_t>{7200});
    EXPECT_EQ(z.row(1), "");  // cleared at the end

    Zinger waiting;
    // Without a key the wait ends with no result, and the question stays on row 23 because the
    // clearing at the end is not reached. The clock stands at the moment of the question.
    ZingerState w = waiting.started();
    EXPECT_FALSE(wait_for_space(w).has_value());
    EXPECT_EQ(waiting.row(23), " Press space bar to continue. Are you there?  Press any key.");
    EXPECT_EQ(waiting.sim.time_ms(), 18000);

    Zinger quick;
    ZingerState q = quick.started();
    quick.sim.key(" ", 17999);
    EXPECT_TRUE(wait_for_space(q).has_value());
    EXPECT_EQ(quick.tunes("MB MN e f g"), 0);
}

struct WayOutCase {
    int play_count;
    std::int64_t key_after_ms;  // from "Press space bar to continue. "
    bool rebuked;
};

TEST(Start, WayOutToDrills) {
    // With 6 games no key is queued, so the key time of the first case goes unused. At 7 games a
    // key after 1200 ms is still too soon and one after 1201 ms is late enough, which fixes the
    // limit from both sides.
    const WayOutCase cases[] = {{6, 1, false}, {7, 1200, true}, {7, 1201, false}, {9, 1, true}};
    for (const WayOutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.play_count) + " games, key after " +
                     std::to_string(c.key_after_ms));
        Zinger z;
        ZingerState s = z.started();
        s.play_count = c.play_count;
        // Key times count on the simulator's clock, not from the prompt, so the delay is added to
        // the time at which the stage begins.
        const std::int64_t t = z.sim.time_ms();
        if (c.play_count >= 7) z.sim.key(" ", t + c.key_after_ms);
        // Stop at the second wait if there is one.
        z.sim.set_idle_cap_ms(c.rebuked ? 5000 : 60000);
        Stop stop = z.run_from(s, Stage::WayOut);
        // With 6 games the stage goes to DRILLS without waiting for a key. The notice can still be
        // read because run_from catches the switch before the next program draws.
        if (c.play_count < 7) {
            EXPECT_EQ(stop, Stop::Switched);
            EXPECT_EQ(z.switched, "drills");
            EXPECT_EQ(z.at(22, 2, 21), "Just a minute please.");
            EXPECT_EQ(z.beeps(), 0);
            continue;
        }
        if (c.rebuked) {
            EXPECT_EQ(stop, Stop::WaitingForInput);
            EXPECT_EQ(z.row(5), "         Why aren't you paying attention to me?");
            EXPECT_EQ(z.row(7), "");  // the first wait cleared the screen
            EXPECT_EQ(z.at(23, 2, 29), "Press space bar to continue. ");
            EXPECT_EQ(z.beeps(), 1);
        } else {
            EXPECT_EQ(stop, Stop::Switched);
            EXPECT_EQ(z.beeps(), 0);
        }
    }
}

TEST(Start, NowJustAMinuteScreen) {
    Zinger z;
    ZingerState s = z.started();
    s.play_count = 7;
    z.run_from(s, Stage::WayOut);
    EXPECT_EQ(z.row(5), "         Now just a minute!");
    EXPECT_EQ(z.row(7), "         You played Word Zinger 7 times.");
    EXPECT_EQ(z.row(9), "         You would be a fantastic typist if you");
    EXPECT_EQ(z.row(10), "         practiced each exercise that many times!");
}

// The game start counts the game before it tests the count: 5 becomes 6 and passes without a
// warning, while 6 becomes 7 and 7 becomes 8, both warned.
TEST(Start, SeventhGameWarnsWhileTheCountdownStandsAtFive) {
    for (int before : {5, 6, 7}) {
        SCOPED_TRACE(before);
        Zinger z;
        ZingerState s = z.started();
        s.play_count = before;
        z.sim.set_idle_cap_ms(100);  // stop at the first pause
        z.run_from(s, Stage::GameStart);
        EXPECT_EQ(s.play_count, before + 1);
        const bool warned = before + 1 >= 7;
        // Stopped in the warning's pause, or else in the countdown's first.
        EXPECT_EQ(z.at(8, 20, 5), warned ? " 5   " : "  4  ");
        const std::string first = "Please don't play this so much.  Only use this";
        const std::string second = "as a warm up for the keyboarding exercises.";
        EXPECT_EQ(z.at(10, 10, 46), warned ? first : std::string(46, ' '));
        EXPECT_EQ(z.at(11, 10, 43), warned ? second : std::string(43, ' '));
        EXPECT_EQ(z.beeps(), warned ? 1 : 0);
    }
}

TEST(Start, WarningGoesAfterTheDrillDelayAndTheCountdownRuns) {
    Zinger z;
    // A drill delay other than the fixture's 8000 shows that the warning lasts as long as the
    // setting says. The sum checked at the end comes to 8200 ms.
    z.settings.drill_delay = 3000;
    ZingerState s = z.started();
    s.play_count = 6;
    z.run_from(s, Stage::GameStart);
    EXPECT_EQ(z.at(10, 10, 65), std::string(65, ' '));
    EXPECT_EQ(z.at(8, 18, 2), "? ");
    // Warning 3000 ms, countdown 4 x 800 ms, first flash 2000 ms.
    EXPECT_EQ(z.sim.time_ms(), 3000 + 3200 + 2000);
}

}  // namespace
}  // namespace zinger_test

namespace zinger_test {
namespace {

TEST(Start, FailingStartOfDrillsIsTriedAgainAfterTheDiskMessage) {
    // The registry knows ZINGER alone, so the switch to DRILLS fails on the second try as it did
    // on the first.
    ProgramRegistry without_drills;
    without_drills.add("zinger", "ZINGER.EXE", make_zinger);
    Zinger z(std::move(without_drills));
    ZingerState s = z.started();
    // This key answers the first error message. The second failure finds no key left, so the run
    // stops there with the step still at StartDrills.
    z.sim.key(" ");
    EXPECT_EQ(z.run_from(s, Stage::WayOut), Stop::WaitingForInput);
    EXPECT_EQ(z.at(8, 20, 35), "A computer error has just occurred.");
    EXPECT_EQ(z.at(10, 20, 36), "Re-insert disk & close flap on door.");
    EXPECT_EQ(z.at(13, 20, 32), "Sorry about that little problem.");
    EXPECT_EQ(z.beeps(), 2);  // tried again after the key, and failing again
    EXPECT_EQ(s.step, Step::StartDrills);
}

TEST(Start, OtherFailuresShowTheBugLineAndStartOver) {
    Zinger z;
    ZingerState s = z.started();
    // A count above 0, so that the 0 expected afterwards proves that starting over cleared it.
    s.play_count = 3;
    s.after_word_choice = 9;  // no such choice: the game start fails
    z.sim.key(" ");
    EXPECT_EQ(z.run_from(s, Stage::GameStart), Stop::WaitingForInput);
    EXPECT_EQ(s.play_count, 0);
    EXPECT_EQ(z.at(8, 31, 13), " Word Zinger ");

    Zinger shown;
    ZingerState t = shown.started();
    t.after_word_choice = 9;
    shown.run_from(t, Stage::GameStart);
    EXPECT_EQ(shown.row(9), "You have found a program bug in line 50");
    EXPECT_EQ(shown.row(11), "The program will be re-run from the beginning.");
}

}  // namespace
}  // namespace zinger_test
