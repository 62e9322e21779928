// SPDX-License-Identifier: MIT
// Options b, d, f, i (the switches), e (messages) and g (user test system): their
// screens, their rules and what the save writes.
#include "machine/keys.h"
#include "tests/command/quorb_fixture.h"

namespace quorb_test {
namespace {

// Runs each option twice, with its setting at 1 and at 0, and stops while the option's screen is
// still waiting for a key. No answer is typed, so what is checked is the screen as first drawn.
TEST(QuorbSwitches, ScreensShowTheStateAndTheQuestionThatFits) {
    struct Case {
        char option;
        // A member pointer lets one loop set a different Settings field for each option.
        int Settings::*field;
        int title_row, title_col;
        const char* title;
        int esc_row, esc_col;
        int row_on;
        const char* on;
        int row_off;
        const char* off;
    };
    const Case cases[] = {
        {'b', &Settings::line_speed_on, 5, 15, "Option b    Show typing speed after each line", 6,
         27, 9, "Speed IS shown.  Stop Y/N?", 9, "Speed is NOT shown.  Show speed Y/N?"},
        {'d', &Settings::tunes_on, 5, 15, "Option d    Add or Remove Tunes", 6, 27, 10,
         "Silence the tunes  Y/N?", 10, "Add the tunes Y/N?"},
        {'f', &Settings::auto_correct_on, 6, 15, "Option f   Auto Correct Errors", 7, 26, 11,
         "Errors ARE automatically corrected.  Stop Y/N?", 11,
         "Errors are NOT corrected.  Correct them Y/N?"},
        {'i', &Settings::show_names_on, 5, 15, "Option i    Auto Show Names", 6, 27, 10,
         "Names stored on disk ARE shown.", 10, "Names stored on disk are NOT shown."},
    };
    for (const Case& c : cases) {
        for (int value : {1, 0}) {
            SCOPED_TRACE(testing::Message() << c.option << " with " << value);
            Quorb q;
            // run() writes CONTROLS from this struct just before it starts the program, so a value
            // set after run() would never reach the screen.
            q.settings.*c.field = value;
            q.pass_gate();
            q.sim.key(std::string(1, c.option));
            q.run();
            EXPECT_TRUE(q.shows(c.title_row, c.title_col, c.title));
            EXPECT_TRUE(q.shows(c.esc_row, c.esc_col, "Esc for Command Module."));
            if (value == 1) {
                EXPECT_TRUE(q.shows(c.row_on, 15, c.on));
            } else {
                EXPECT_TRUE(q.shows(c.row_off, 15, c.off));
            }
        }
    }
    // tunes_on is not set here, so the expected status line relies on the value Settings starts
    // with.
    Quorb tunes;
    tunes.pass_gate();
    tunes.sim.type("d");
    tunes.run();
    EXPECT_TRUE(tunes.shows(9, 15, "Current status:  Tunes are played"));
    // Option f's box: rows 4-8, columns 10-61.
    Quorb f;
    f.pass_gate();
    f.sim.type("f");
    f.run();
    // Two opposite corners are enough to fix both the place and the size of the box.
    EXPECT_EQ(f.screen().cell(4, 10).ch, 218);
    EXPECT_EQ(f.screen().cell(8, 61).ch, 217);
}

// The value is read back from CONTROLS after the module is left. In options b, d and f each Y
// flips the setting. Option i does not flip: Y sets it on and another key sets it off, whatever it
// was before.
TEST(QuorbSwitches, YSwitchesOtherKeysLeaveAndOptionITurnsOff) {
    struct Case {
        const char* keys;
        int Settings::*field;
        int before;
        int saved;
    };
    // For example, "byy" goes 0, 1, 0, while "iyy" stays at 1 because the second Y does not undo
    // the first. A stored 5 counts as on, so one Y saves 0.
    const Case cases[] = {
        {"by", &Settings::line_speed_on, 0, 1},
        {"byy", &Settings::line_speed_on, 0, 0},  // twice: as it was
        {"bnx", &Settings::line_speed_on, 1, 1},
        {"dY", &Settings::tunes_on, 1, 0},
        {"dyy", &Settings::tunes_on, 1, 1},
        {"fy", &Settings::auto_correct_on, 0, 1},
        {"fyy", &Settings::auto_correct_on, 0, 0},
        {"by", &Settings::line_speed_on, 5, 0},  // any value but 0 is on
        {"iy", &Settings::show_names_on, 0, 1},
        {"iyy", &Settings::show_names_on, 0, 1},
        {"in", &Settings::show_names_on, 1, 0},
        {"ix", &Settings::show_names_on, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Quorb q;
        q.settings.*c.field = c.before;
        std::string keys = c.keys;
        keys += clv::keys::esc;  // leave the option
        // saved_after adds a second Esc, typed at the menu, which leaves the module and brings
        // about the save. It also expects the run to end in a switch.
        EXPECT_EQ(saved_after(q, keys).*c.field, c.saved);
    }
    // Leaving an option with Esc writes nothing; only leaving the module does.
    Quorb q;
    q.pass_gate();
    q.sim.type("by");
    // Just one Esc here, so the program is left waiting at the menu and has not yet reached the
    // save.
    q.sim.key(keys::esc);
    q.run();
    // run() itself puts CONTROLS in place before the start, and that does not count: the number
    // covers the program's own writes.
    EXPECT_EQ(q.sim.files().writes_of("CONTROLS"), 0);
    EXPECT_TRUE(q.shows(3, 32, "Command Module"));
}

TEST(QuorbMessages, FiftyCharactersAreTakenFiftyOneRefused) {
    const std::string fifty(50, 'm');
    Quorb q;
    // Traced: e opens the option, 1 picks the first message, fifty letters and Enter store it,
    // then 2 and a bare Enter store an empty second message. The fixture starts message #2 as
    // "Quiz on Friday", so the empty result shows that a bare Enter erases the old text.
    Settings saved = saved_after(q, "e1" + fifty + "\r2\r" + keys::esc);
    EXPECT_EQ(saved.message1, fifty);
    EXPECT_EQ(saved.message2, "");

    Quorb refused;
    refused.pass_gate();
    // Fifty letters and the x make 51, one over the limit.
    refused.sim.type("e1" + fifty + "x\r");
    refused.run();
    EXPECT_TRUE(refused.shows(20, 15, "Maximum length is 50!  Re-enter!"));
    // The old message still stands in the list, so a refused entry changes nothing.
    EXPECT_TRUE(refused.shows(11, 15, "Message #1: Welcome to room 12"));
    EXPECT_TRUE(refused.shows(14, 15, "Type 1 to change 1st, 2 to change 2nd message."));
    // One beep for the whole entry, not one for each character over the limit.
    EXPECT_EQ(refused.beeps(), 1);

    // The entry after a refusal starts on an empty row and takes only what is typed.
    Quorb again;
    again.pass_gate();
    // No Enter follows "hi", so the run stops in the middle of the entry and the row can be looked
    // at.
    again.sim.type("e1" + std::string(60, 'x') + "\r1hi");
    again.run();
    // The entry starts at column 10: 9 blanks, 2 letters and 69 blanks make the 80 columns. Any x
    // left over from the refused 60 would show here.
    EXPECT_EQ(again.at(18, 1, 80), std::string(9, ' ') + "hi" + std::string(69, ' '));
    Quorb retyped;
    // The same keys with Enter added, to show that the refused text is gone from the stored value
    // as well as from the screen.
    EXPECT_EQ(saved_after(retyped, "e1" + std::string(60, 'x') + "\r1hi\r" + keys::esc).message1,
              "hi");
}

TEST(QuorbMessages, TheEntryScreenAndItsGuide) {
    Quorb q;
    q.pass_gate();
    q.sim.type("e2");
    q.run();
    EXPECT_TRUE(q.shows(5, 15, "Option e    Add a message"));
    EXPECT_TRUE(q.shows(8, 15, "The current messages are:"));
    EXPECT_TRUE(q.shows(12, 15, "Message #2: Quiz on Friday"));
    EXPECT_TRUE(q.shows(16, 10, "Type message #2 and press Enter."));
    // The bars stand at columns 10 and 59, which is 50 columns counting both, so the guide is as
    // wide as the longest message allowed.
    EXPECT_EQ(q.screen().cell(17, 10).ch, 179);
    EXPECT_EQ(q.screen().cell(17, 59).ch, 179);
    EXPECT_TRUE(q.shows(17, 11, "- - - - - - -    50 characters     - - - - - - -"));
    // The cursor waits right below the left bar, so the first character typed lines up with the
    // start of the guide.
    EXPECT_EQ(q.screen().row(), 18);
    EXPECT_EQ(q.screen().col(), 10);
}

TEST(QuorbMessages, AQuoteIsRefusedAndOtherChoicesBeep) {
    Quorb q;
    // The Esc after the refused entry leaves the option and the one from saved_after leaves the
    // menu. The save therefore takes place, and message #1 must come out as the fixture set it.
    Settings saved = saved_after(q, "e1Say \"hi\"\r" + std::string(1, keys::esc[0]));
    EXPECT_EQ(saved.message1, "Welcome to room 12");

    Quorb shown;
    shown.pass_gate();
    shown.sim.type("e1Say \"hi\"\r");
    shown.run();
    EXPECT_TRUE(shown.shows(20, 15, "No quotation marks!  Re-enter!"));
    EXPECT_EQ(shown.beeps(), 1);

    Quorb other;
    other.pass_gate();
    other.sim.type("e3x");
    other.run();
    // One beep for 3 and one for x: neither is 1 or 2, and the question stays on the screen.
    EXPECT_EQ(other.beeps(), 2);
    EXPECT_TRUE(other.shows(14, 15, "Type 1 to change 1st, 2 to change 2nd message."));

    // A message with commas and leading blanks survives the save.
    Quorb commas;
    // The text is parsed back from the written file, so a trimmed blank or a split at a comma
    // would show up as a difference.
    EXPECT_EQ(
        saved_after(commas, "e2  Tests, quizzes, and more\r" + std::string(keys::esc)).message2,
        "  Tests, quizzes, and more");
}

TEST(QuorbUserTests, SwitchesShowYesOrNoAndSaveOnlyWhenLeaving) {
    Quorb q;
    q.settings.text_exams_on = 1;
    q.settings.user_exams_on = 0;
    q.settings.user_words_on = 7;  // neither 0 nor 1: "No", and 1 at the first switch
    q.pass_gate();
    q.sim.type("g");
    q.run();
    EXPECT_TRUE(q.shows(5, 15, "Option g    User Test System"));
    EXPECT_TRUE(q.shows(9, 15, "Selection    -  -  - Type -  -  -"));
    EXPECT_TRUE(q.shows(11, 58, "Yes"));
    // The blank after "No" is part of the check: it makes the word as wide as "Yes", so no letter
    // of a longer word is left behind.
    EXPECT_TRUE(q.shows(13, 58, "No "));
    EXPECT_TRUE(q.shows(15, 58, "No "));
    EXPECT_TRUE(q.shows(19, 29, "Your selection? "));

    struct Case {
        const char* keys;
        int text, user_exams, user_words;
    };
    // A switch that is not touched keeps its number, so 7 is saved as 7. One press of c turns 7
    // into 1 and a second turns it into 0. Capital letters work like small ones.
    const Case cases[] = {
        {"gaa", 1, 0, 7},
        {"gA", 0, 0, 7},
        {"gbC", 1, 1, 1},
        {"gcc", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Quorb r;
        // The run above changed only the simulated files, not this struct, so each case starts
        // again from 1, 0 and 7.
        r.settings = q.settings;
        Settings saved = saved_after(r, std::string(c.keys) + keys::esc);
        EXPECT_EQ(saved.text_exams_on, c.text);
        EXPECT_EQ(saved.user_exams_on, c.user_exams);
        EXPECT_EQ(saved.user_words_on, c.user_words);
    }
}

TEST(QuorbUserTests, EGoesBackToTheMenuAndOtherKeysAreRefused) {
    Quorb q;
    q.pass_gate();
    q.sim.type("ge");
    q.run();
    EXPECT_TRUE(q.shows(3, 32, "Command Module"));

    Quorb refused;
    refused.pass_gate();
    refused.sim.type("gxz");
    refused.run();
    EXPECT_TRUE(refused.shows(19, 29, "Your selection?  Type a - d!"));
    EXPECT_TRUE(refused.shows(20, 1, " Type a - d!"));
    // x and z are refused separately, one beep each, and the table goes on waiting.
    EXPECT_EQ(refused.beeps(), 2);
}

TEST(QuorbUserTests, DSavesAndStartsExams) {
    Quorb q(true);
    q.pass_gate();
    // g opens the table, b switches user exams, d asks to start the exams and y confirms.
    q.sim.type("gbdy");
    RunOutcome out = q.run();
    EXPECT_EQ(out.how, RunOutcome::How::Switched);
    EXPECT_EQ(out.next, "exams");
    EXPECT_EQ(q.saved_settings().user_exams_on, 1);

    // Anything but Y at "Are you sure" beeps and shows the table again.
    Quorb unsure(true);
    unsure.pass_gate();
    unsure.sim.type("gdn");
    unsure.run();
    EXPECT_EQ(unsure.beeps(), 1);
    EXPECT_TRUE(unsure.shows(17, 16, "   d         Develop exams/words"));
    // The save comes after the confirmation, so backing out leaves CONTROLS unwritten.
    EXPECT_EQ(unsure.sim.files().writes_of("CONTROLS"), 0);

    // Without EXAMS in the suite the start is the missing-program failure: the
    // settings are saved, the step is shown and the module starts over.
    Quorb missing;
    missing.pass_gate();
    missing.sim.type("gady");
    missing.run();
    // The switch made with a is already on disk when the start fails, which shows that the save
    // comes before the start.
    EXPECT_EQ(missing.saved_settings().text_exams_on, 0);
    EXPECT_TRUE(missing.has("A program bug has occurred in line 56"));
}

}  // namespace
}  // namespace quorb_test
