// SPDX-License-Identifier: MIT
// DRILLS from start-up to the sign-in: the title screen, the bulletin board's
// four ways out with their confirmations, and the options screen.
#include <filesystem>

#include "drills/prompts.h"
#include "machine/keys.h"
#include "tests/drills/hub_fixture.h"

namespace hub_test {
namespace {

// The suite with a stand-in for each program the board starts that it lacks.
ProgramRegistry with_others() {
    // Each pair gives the name a program is registered under and its file name; the first is what
    // a switch reports in RunOutcome::next.
    return test::with_stand_ins(
        test::suite(), {{"hello", "HELLO.EXE"}, {"zinger", "ZINGER.EXE"}, {"quorb", "QUORB.BIN"}});
}

// No key is queued, so the run stops at the board's first wait, and the two messages are the ones
// the Hub constructor puts into the settings.
TEST(HubBoard, StartUpShowsTitleScreenMessagesAndBoard) {
    Hub hub;
    EXPECT_EQ(hub.run().how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(hub.at(4, 25, 8), "Clavitor");
    EXPECT_EQ(hub.at(10, 22, 29), " Instructor's Bulletin Board ");
    EXPECT_EQ(hub.screen().cell(10, 22).bg, 7);
    EXPECT_EQ(hub.screen().cell(10, 22).fg, 0);
    EXPECT_EQ(hub.at(12, 13, 18), "Welcome to room 12");
    EXPECT_EQ(hub.at(13, 13, 14), "Quiz on Friday");
    // The frame spans rows 2-20 and columns 8-69.
    EXPECT_NE(hub.screen().cell(2, 8).ch, ' ');
    EXPECT_NE(hub.screen().cell(20, 69).ch, ' ');
    EXPECT_EQ(hub.screen().cell(12, 70).ch, ' ');
    EXPECT_EQ(hub.at(18, 13, 16), "W    Word Zinger");
    // The prompt is 28 characters long, and the seven blanks after it check that the rest of the
    // field is empty too.
    EXPECT_EQ(hub.at(19, 13, 35), "Press space bar to continue.       ");
    EXPECT_EQ(hub.count_sounds(SoundEvent::Kind::Tune, "MB ML O3 L16 C C#"), 1);
}

// Each case runs twice: with the key alone, so that the run stops while the question is still on
// screen, and then with "y" added, so that the switch itself can be checked.
TEST(HubBoard, ConfirmedChoiceStartsItsProgram) {
    struct Case {
        Key key;
        const char* question;
        const char* program;
    };
    const Case cases[] = {
        {keys::esc, "Intro. Menu Topics          Y/N?", "hello"},
        {"w", "Word Zinger           Y/N?", "zinger"},
        {"W", "Word Zinger           Y/N?", "zinger"},
        {"m", "QUORB System          Y/N?", "quorb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        {
            Hub asked(with_others());
            asked.write_files();
            asked.sim.key(c.key);
            run_program(asked.sim, "drills");
            // The compared width comes from the expected text, so the blanks between the title and
            // Y/N? count as well. The question stands where the space bar prompt was, at row 19,
            // column 13.
            EXPECT_EQ(asked.at(19, 13, static_cast<int>(std::string(c.question).size())),
                      c.question);
        }
        Hub hub(with_others());
        hub.write_files();
        hub.sim.key(c.key);
        hub.sim.type("y");
        RunOutcome out = run_program(hub.sim, "drills");
        EXPECT_EQ(out.how, RunOutcome::How::Switched);
        EXPECT_EQ(out.next, c.program);
        // The message has 20 characters and 13 blanks. These 33 columns cover the longest
        // question, 32 characters for the Esc choice, so a leftover Y/N? would fail the check.
        EXPECT_EQ(hub.at(19, 13, 33), "Just a moment please             ");
    }
}

TEST(HubBoard, RefusedChoiceChimesAgainAndAsksForTheSpaceBar) {
    // After Esc the answer "q" is a refusal, never the quit key.
    const Key firsts[] = {keys::esc, "w", "m", "q"};
    for (const Key& first : firsts) {
        SCOPED_TRACE(first);
        Hub hub;
        hub.sim.key(first);
        hub.sim.type("q");
        EXPECT_EQ(hub.run().how, RunOutcome::How::WaitingForInput);
        EXPECT_EQ(hub.at(19, 13, 28), "Press space bar to continue.");
        EXPECT_FALSE(hub.has("Y/N?"));
        // One chime belongs to the first showing of the board and the second to its return after
        // the refusal.
        EXPECT_EQ(hub.count_sounds(SoundEvent::Kind::Tune, "MB ML O3 L16 C C#"), 2);
    }
}

TEST(HubBoard, QuitEndsWithOnlyHappyKeyboarding) {
    Hub hub;
    hub.sim.type("Qy");
    EXPECT_EQ(hub.run().how, RunOutcome::How::Ended);
    EXPECT_EQ(hub.row(1), "Happy Keyboarding");
    // Row 1 was checked above; the other 24 rows must be blank, so nothing of the board may
    // survive the exit.
    for (int r = 2; r <= 25; ++r) EXPECT_EQ(hub.row(r), "") << "row " << r;
    ASSERT_FALSE(hub.sim.sounds().empty());
    EXPECT_EQ(hub.sim.sounds().back().kind, SoundEvent::Kind::Beep);
}

TEST(HubBoard, MissingProgramGoesToTheErrorHandlerAndRestarts) {
    Hub hub(Hub::drills_only());  // ZINGER is not part of this registry
    // The choice is confirmed as usual; the failure comes only when the program is looked up in a
    // registry that holds DRILLS alone.
    hub.sim.type("wy");
    EXPECT_EQ(hub.run().how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(hub.at(5, 10, 30), "A computer error has occurred.");
    EXPECT_EQ(hub.at(8, 10, 15), "File not found.");
    EXPECT_EQ(hub.row(12), "         You found a bug in the program in line 42");
    EXPECT_EQ(hub.at(16, 10, 14), "Press any key.");
}

// Every restart meets a damaged settings file again: it is named, and Esc at
// the press-any-key step leaves the suite instead of going round for ever.
TEST(HubStartUp, DamagedSettingsAreNamedAndEscQuits) {
    // One text has a quote that is never closed, the other is well formed but holds just two
    // values; both must lead to the same message.
    for (const char* controls : {"garbage,\"x", "1,1"}) {
        SCOPED_TRACE(controls);
        Hub hub;
        hub.write_files();
        // This must follow write_files(), which writes a good CONTROLS of its own.
        hub.put_file("CONTROLS", controls);
        hub.type("k");
        // The base class's run is called by name because Hub::run() would first write the class
        // files again and so replace the damaged one.
        EXPECT_EQ(hub.SuiteSim::run("drills").how, RunOutcome::How::WaitingForInput);
        EXPECT_EQ(hub.row(8), "         CONTROLS is damaged.  Ask your instructor.");
        EXPECT_EQ(hub.row(23), " Esc to quit.");
        EXPECT_EQ(hub.video(23, 2), Video::Reverse);

        Hub quits;
        quits.write_files();
        quits.put_file("CONTROLS", controls);
        quits.key(keys::esc);
        EXPECT_EQ(quits.SuiteSim::run("drills").how, RunOutcome::How::Ended);
        EXPECT_EQ(quits.row(1), "Happy Keyboarding");
    }
}

TEST(HubStartUp, MissingFileIsReportedWithItsStep) {
    struct Case {
        const char* file;
        const char* line;
    };
    // The number tells the failures apart: each file has its own, so a changed loading step shows
    // up here.
    for (const Case& c : {Case{"CONTROLS", "5"}, Case{"REPORT.STU", "81"}, Case{"MAINMENU", "82"},
                          Case{"SUBMENU", "83"}}) {
        SCOPED_TRACE(c.file);
        Hub hub;
        hub.write_files();
        // The file is removed after write_files() and the program started with run_program, since
        // Hub::run() would put the file back.
        std::filesystem::remove(hub.sim.dir() / c.file);
        EXPECT_EQ(run_program(hub.sim, "drills").how, RunOutcome::How::WaitingForInput);
        EXPECT_EQ(hub.at(8, 10, 15), "File not found.");
        EXPECT_EQ(hub.row(12),
                  std::string("         You found a bug in the program in line ") + c.line);
    }
}

TEST(HubStartUp, RestartForgetsAStudentNeverRecorded) {
    Hub hub(Hub::drills_only());
    hub.add_student(1, "ANN");
    to_sign_in(hub.sim);
    hub.sim.type("nzoe\ry");  // registered as entry b, in memory only
    hub.sim.key(keys::esc);   // main menu -> title screen
    hub.sim.type("wy");       // ZINGER is missing: the error handler
    hub.sim.type("k");        // its key, then the restart
    to_sign_in(hub.sim);
    hub.sim.type("y");
    // The whole key sequence is queued before this call, and the class files are written once, at
    // its start. REPORT.STU therefore holds ANN alone when the restart reads it, and entry b comes
    // back blank.
    hub.run();
    EXPECT_EQ(hub.at(4, 5, 6), "a  ANN");
    EXPECT_EQ(hub.at(5, 5, 4), "b   ");
}

TEST(HubBoard, OtherKeysLeadToTheOptionsScreen) {
    for (const Key& key : {Key(" "), keys::enter, Key("x"), keys::f1}) {
        SCOPED_TRACE(key);
        Hub hub;
        hub.sim.key(key);
        hub.run();
        EXPECT_EQ(hub.at(4, 25, 17), "Options in Effect");
        EXPECT_EQ(hub.screen().cell(4, 25).bg, 7);
        EXPECT_EQ(hub.at(22, 2, 28), "Press space bar to continue.");
        EXPECT_EQ(hub.at(23, 2, 15), "Esc to back up.");
        EXPECT_EQ(hub.screen().cell(23, 2).bg, 7);
        // "Esc" fills columns 2 to 4, so column 5 is the first one after it: only the key's name
        // is in reverse, not the whole line.
        EXPECT_EQ(hub.screen().cell(23, 5).bg, 0);
        EXPECT_EQ(hub.count_sounds(SoundEvent::Kind::Tune, "MB ML O3 L16 E F#"), 1);
    }
}

TEST(HubBoard, OptionsScreenShowsTheSettings) {
    struct Case {
        int auto_correct_on, text_exams_on, user_exams_on, tunes_on;
        const char* auto_correct;
        const char* must_type;  // row 8
        const char* exams;
        const char* tunes;
    };
    // Exams read Yes when either exam setting is 1, and a tunes setting of 2 reads No, so a
    // nonzero value is not enough there.
    const Case cases[] = {
        {0, 0, 0, 1, "No", "The correct key MUST be typed!", "No", "Yes"},
        {1, 1, 0, 0, "Yes", "", "Yes", "No"},
        {1, 0, 1, 2, "Yes", "", "Yes", "No"},  // user exams switch the exam topics on
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.settings.auto_correct_on = c.auto_correct_on;
        hub.settings.text_exams_on = c.text_exams_on;
        hub.settings.user_exams_on = c.user_exams_on;
        hub.settings.tunes_on = c.tunes_on;
        hub.sim.type(" ");
        hub.run();
        // Reads the three columns of an answer and cuts at the first blank: "No " gives "No",
        // while "Yes" has no blank and stays whole.
        auto answer = [&](int row) {
            std::string text = hub.at(row, 58, 3);
            return text.substr(0, text.find(' '));
        };
        EXPECT_EQ(hub.at(7, 15, 13), "Auto correct?");
        EXPECT_EQ(answer(7), c.auto_correct);
        std::string must(c.must_type);
        // The message is exactly 30 characters long; the padding turns an empty expectation into
        // 30 blanks, so with auto-correct on the row must really be clear.
        EXPECT_EQ(hub.at(8, 15, 30), must + std::string(30 - must.size(), ' '));
        EXPECT_EQ(answer(10), c.tunes);
        EXPECT_EQ(hub.at(13, 15, 22), "Exam topics available?");
        EXPECT_EQ(answer(13), c.exams);
    }
}

TEST(HubBoard, EscOnOptionsRedrawsTheTitleScreenWithoutLoading) {
    Hub hub;
    hub.settings.message1 = "";
    hub.sim.type(" ");
    hub.sim.key(keys::esc);
    hub.run();
    EXPECT_EQ(hub.at(10, 22, 29), " Instructor's Bulletin Board ");
    // With an empty first message, all 60 columns between the frame's sides at 8 and 69 must be
    // blank.
    EXPECT_EQ(hub.at(12, 9, 60), std::string(60, ' '));
    EXPECT_EQ(hub.at(13, 13, 14), "Quiz on Friday");
    EXPECT_EQ(hub.at(19, 13, 28), "Press space bar to continue.");
    EXPECT_FALSE(hub.has("Just a moment"));
    EXPECT_EQ(hub.count_sounds(SoundEvent::Kind::Tune, "MB ML O3 L16 C C#"), 2);
}

}  // namespace
}  // namespace hub_test
