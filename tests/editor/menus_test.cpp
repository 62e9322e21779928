// SPDX-License-Identifier: MIT
// EXAMS' start-up, main menu, status screen and submenu.
#include <gtest/gtest.h>

#include "exams_fixture.h"

namespace {

using namespace exams_test;

// Each Exams runs until it wants a key it has not been given, so the first run stops at the
// title's prompt and the second, fed one space, stops at the main menu.
TEST(ExamsMenus, TitleThenChimeAndPromptThenMainMenu) {
    Exams e;
    EXPECT_EQ(e.run().how, RunOutcome::How::WaitingForInput);
    EXPECT_TRUE(clv::test::matches_golden(e.screen(), "editor/golden/title_screen.txt"));
    EXPECT_EQ(e.at(9, 24, 30), " Develop Exams & Zinger Words ");
    EXPECT_EQ(e.video(9, 24), Video::Reverse);
    EXPECT_EQ(e.at(7, 28, 8), "Clavitor");
    EXPECT_EQ(e.at(23, 30, 16), "Press any key.  ");
    EXPECT_EQ(e.tunes(), std::vector<std::string>{"MB ML o3 l16 c c#"});

    Exams menu;
    menu.run(" ");
    EXPECT_EQ(menu.at(6, 34, 11), " Main Menu ");
    EXPECT_EQ(menu.at(8, 25, 9), "E   Exams");
    EXPECT_EQ(menu.at(4, 18, 1), "\xDA");  // the box's corner
    EXPECT_EQ(menu.at(16, 64, 1), "\xD9");
    EXPECT_EQ(menu.at(12, 25, 16), "M   QUORB System");
    // The cursor waits behind the prompt: "Your selection?" fills columns 25 to 39 and two blanks
    // follow, so 42 is where a refusal will begin.
    EXPECT_EQ(menu.sim.screen().row(), 14);
    EXPECT_EQ(menu.sim.screen().col(), 42);
}

TEST(ExamsMenus, WrongKeysAreRefusedOnTheRowWhileTheyFit) {
    // A refusal is appended after the one before while it fits in the row's 80
    // columns; the next starts again behind the prompt, with the box's side back.
    const std::string one = "\xB3      Your selection?  Type E W S B or M     \xB3";
    const std::string two = "\xB3      Your selection?  Type E W S B or MType E W S B or M";
    struct Case {
        int refused;
        const std::string& row;
        int col;
    };
    // A refusal is 17 characters, so the first moves the cursor from column 42 to 59 and the
    // second to 76. A third would take it to 93, past the row's 80, so it starts again at 42: odd
    // counts give the first row, even counts the second. The 71 shows the pattern holding over
    // many keys.
    const Case cases[] = {{1, one, 59}, {2, two, 76}, {3, one, 59}, {4, two, 76}, {71, one, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        Exams e;
        e.type(" ");
        // One key fewer than the count is typed here because the Esc below is refused too; the
        // beeps counted at the end include it.
        for (int n = 1; n < c.refused; ++n) e.type(n % 2 != 0 ? "x" : "7");
        e.key(keys::esc);
        e.run();
        EXPECT_EQ(e.row(14), std::string(17, ' ') + c.row);
        EXPECT_EQ(e.at(4, 18, 1), "\xDA");  // nothing scrolled
        EXPECT_EQ(e.at(6, 34, 11), " Main Menu ");
        EXPECT_EQ(e.row(15), std::string(17, ' ') + "\xB3" + std::string(45, ' ') + "\xB3");
        EXPECT_EQ(e.sim.screen().row(), 14);
        EXPECT_EQ(e.sim.screen().col(), c.col);
        EXPECT_EQ(e.count_sounds(SoundEvent::Kind::Beep), c.refused);
    }
}

TEST(ExamsMenus, EitherCaseOpensTheSubmenu) {
    for (std::string_view keys : {" e", " E"}) {
        Exams e;
        e.run(keys);
        EXPECT_EQ(e.at(7, 29, 15), " Exams Submenu ") << keys;
    }
    Exams w;
    w.run(" W");
    EXPECT_EQ(w.at(7, 29, 21), " Word Zinger Submenu ");
    EXPECT_EQ(w.at(23, 25, 24), "Esc to back up a window.");
    EXPECT_EQ(w.video(23, 25), Video::Reverse);
    // Esc fills columns 25 to 27, so 28 is the first cell after the reversed word.
    EXPECT_EQ(w.video(23, 28), Video::Normal);
    EXPECT_EQ(w.tunes().size(), 2u);
}

TEST(ExamsMenus, SubmenuRefusesOtherKeysAndEscGoesBack) {
    Exams e;
    e.type(" eq");
    e.run();
    EXPECT_EQ(e.at(15, 25, 16), "Type L M N or O!");
    EXPECT_EQ(e.count_sounds(SoundEvent::Kind::Beep), 1);

    Exams back;
    back.type(" e");
    back.key(keys::esc);
    back.run();
    EXPECT_EQ(back.at(6, 34, 11), " Main Menu ");
}

TEST(ExamsMenus, StatusShowsTheSwitchesAsTheyAre) {
    Exams e;
    Settings settings = read_settings(e.sim.disk());
    settings.text_exams_on = 1;
    settings.user_exams_on = 0;
    settings.user_words_on = 1;
    write_settings(e.sim.disk(), settings);
    // Taken after the switches are written and before the run, so the comparison below catches a
    // write made by the status screen itself.
    const std::string before = e.sim.file("CONTROLS");
    e.run(" s");
    EXPECT_EQ(e.at(7, 57, 3), "Yes");
    EXPECT_EQ(e.at(8, 57, 3), "No ");
    EXPECT_EQ(e.at(9, 57, 3), "Yes");
    EXPECT_EQ(e.at(11, 19, 36), "Select these using the QUORB System.");
    EXPECT_EQ(e.sim.file("CONTROLS"), before);

    Exams back;
    back.run(" s ");
    EXPECT_EQ(back.at(6, 34, 11), " Main Menu ");
}

TEST(ExamsMenus, BStartsDrillsAndMStartsQuorb) {
    Exams b;
    RunOutcome out = b.run(" b");
    EXPECT_EQ(out.how, RunOutcome::How::Switched);
    EXPECT_EQ(out.next, "drills");
    EXPECT_EQ(b.at(22, 2, 21), "Just a moment please.");

    Exams m;
    out = m.run(" M");
    if (m.registry.by_file("QUORB.BIN")) {
        EXPECT_EQ(out.how, RunOutcome::How::Switched);
        EXPECT_EQ(out.next, "quorb");
    } else {
        // Not in this build: the start fails and the general path says so.
        EXPECT_TRUE(m.has("We will re-run program."));
    }
}

TEST(ExamsMenus, AShortExamFileLeavesTheLaterLinesEmpty) {
    Exams e;
    e.sim.put_file("USEREXAM", numbered_lines("exam line", 10));
    // Look at portion 2: lines 9 and 10, then six empty rows.
    e.run(" el2n");
    EXPECT_EQ(e.row(1), " Exam lines 9 - 16");
    EXPECT_EQ(e.row(2), "exam line 9");
    EXPECT_EQ(e.row(3), "exam line 10");
    for (int r = 4; r <= 9; ++r) EXPECT_EQ(e.row(r), "") << r;
}

TEST(ExamsMenus, CheerUpTunePlaysInFullWhateverTheSettings) {
    Exams e;
    Settings settings = read_settings(e.sim.disk());
    settings.tunes_on = 0;
    write_settings(e.sim.disk(), settings);
    e.run(" wny");
    const std::vector<std::string> tunes = e.tunes();
    ASSERT_EQ(tunes.size(), 2u + 7u + 1u);  // chimes, the tune, the submenu's chime
    EXPECT_EQ(tunes[2], "MFt175o3l4c 8 C8e8g8g  o4 g8g  e8e ");
    EXPECT_EQ(tunes[8], "o2 b8b8o3 d8a8a2 f+8g8o4 e2 o3 c8 e8e d8a g8 c2");
    for (const SoundEvent& ev : e.sim.sounds()) {
        // Chimes begin with MB and are skipped. The tune's last part sets no mode in its text, so
        // the mode recorded with the event is what gets compared.
        if (ev.kind == SoundEvent::Kind::Tune && ev.text.rfind("MB", 0) != 0) {
            EXPECT_EQ(ev.mode, PlayMode::Foreground) << ev.text;
        }
    }
    EXPECT_EQ(e.at(7, 29, 21), " Word Zinger Submenu ");

    // A key typed while the tune plays is dropped by the submenu.
    Exams typed;
    typed.type(" wny");
    typed.key("l", 1000);
    typed.run();
    // The clock passed 1000 ms, so the l came due during the run; the submenu still showing means
    // that it was not taken as Look at.
    EXPECT_LT(1000, typed.time_ms());
    EXPECT_EQ(typed.at(7, 29, 21), " Word Zinger Submenu ");

    Exams no;
    no.type(" wn");
    no.key(keys::esc);
    no.run();
    // Esc in place of y skips all seven parts of the tune: two chimes on the way in and one on the
    // return make three.
    EXPECT_EQ(no.tunes().size(), 3u);
}

}  // namespace
