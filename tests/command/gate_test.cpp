// SPDX-License-Identifier: MIT
// QUORB's start: the title screen, the gate with its three attempts, the name
// prompt's refusals, the command menu and the two ways out with the settings saved.
#include "command/quorb.h"
#include "machine/keys.h"
#include "tests/command/quorb_fixture.h"

namespace quorb_test {
namespace {

// Whole screens are compared with stored ones: the gate as it stands with no key typed, and the
// command menu after the password. A change to any text on either screen needs its golden file
// updated too.
TEST(QuorbGate, FirstScreenMatchesItsGolden) {
    Quorb q;
    q.run();
    EXPECT_TRUE(clv::test::matches_golden(q.screen(), "command/golden/gate.txt"));
    Quorb menu;
    menu.pass_gate();
    menu.run();
    EXPECT_TRUE(clv::test::matches_golden(menu.screen(), "command/golden/menu.txt"));
}

TEST(QuorbGate, TitleScreenAndMaskedPasswordPrompt) {
    Quorb q;
    // Four letters without Enter leave the prompt open: four asterisks and eight guide underscores
    // fill its twelve places.
    q.sim.type("clav");
    EXPECT_EQ(q.run().how, RunOutcome::How::WaitingForInput);
    EXPECT_TRUE(q.shows(6, 29, " The QUORB System"));
    EXPECT_TRUE(q.shows(11, 29, "Restricted Entry"));
    EXPECT_TRUE(q.shows(12, 29, "Esc for Bulletin Board"));
    // "Esc" takes columns 29 to 31, so the highlight must be there at 29 and gone at the blank in
    // 32.
    EXPECT_EQ(q.screen().cell(12, 29).bg, 7);
    EXPECT_EQ(q.screen().cell(12, 32).bg, 0);
    // The frame spans rows 4-14, columns 20-59.
    EXPECT_EQ(q.screen().cell(4, 20).ch, 218);
    EXPECT_EQ(q.screen().cell(14, 59).ch, 217);
    EXPECT_TRUE(q.shows(15, 20, "Type name and press Enter."));
    EXPECT_EQ(q.row(17), std::string(19, ' ') + "****________");
    // ASSERT stops the test here when no sound was played, since front() on an empty list is
    // undefined.
    ASSERT_FALSE(q.sim.sounds().empty());
    EXPECT_EQ(q.sim.sounds().front().text, "MB ML O3 L16 C C#");
}

TEST(QuorbGate, APasswordInSmallLettersIsAdmitted) {
    Quorb q;
    q.pass_gate();
    EXPECT_EQ(q.run().how, RunOutcome::How::WaitingForInput);
    EXPECT_TRUE(q.shows(2, 36, "QUORB"));
    EXPECT_TRUE(q.shows(3, 32, "Command Module"));
    EXPECT_TRUE(q.shows(14, 15, "Errors    System    Delay      Names     Password"));
    EXPECT_TRUE(q.shows(19, 24, "Esc for Bulletin Board"));
    EXPECT_EQ(q.beeps(), 0);
}

TEST(QuorbGate, ThreeFailuresEndTheModuleWithNothingSaved) {
    // Wrong, one letter then N at "Try again", and a third wrong one: three failures.
    Quorb q;
    q.sim.type("wrong\r");
    q.sim.type("x\rn");
    // The password with one letter too many. Its nine letters are within the limit of 12, so it is
    // compared and counts as a failure instead of being refused at the prompt.
    q.sim.type("clavitors\r");
    // The text the settings would have as a file, to compare with CONTROLS after the run. With the
    // write count of 0 it shows that this way out saves nothing.
    const std::string controls_before = format_settings(q.settings);
    EXPECT_EQ(q.run().how, RunOutcome::How::Ended);
    EXPECT_TRUE(q.shows(10, 20, "Unauthorized entry!"));
    EXPECT_TRUE(q.shows(12, 20, "That's all!"));
    EXPECT_EQ(q.beeps(), 4);  // one for each failure and one for the short entry
    EXPECT_EQ(q.sim.file("CONTROLS"), controls_before);
    EXPECT_EQ(q.sim.files().writes_of("CONTROLS"), 0);
}

// The other side of the limit: a short entry given up with N and a wrong password use two of the
// three attempts, and the third still admits.
TEST(QuorbGate, TwoFailuresThenThePasswordIsAdmitted) {
    Quorb q;
    q.sim.type("x\rn");
    q.sim.type("quorb\r");
    q.pass_gate();
    q.run();
    EXPECT_TRUE(q.shows(3, 32, "Command Module"));
}

TEST(QuorbGate, ShortEntryAsksToTryAgain) {
    Quorb q;
    // No answer is queued for the question, so the run waits with both messages on the screen.
    q.sim.type("x\r");
    q.run();
    EXPECT_TRUE(q.shows(18, 20, "Enter full name!"));
    EXPECT_TRUE(q.shows(19, 20, "Try again  Y/N?"));
}

TEST(QuorbGate, NamePromptRefusals) {
    struct Case {
        std::string typed;
        const char* message;
    };
    // The first entry has 13 letters, one over the limit. The blank and the apostrophe are refused
    // for what they are, as both entries are shorter than 12.
    const Case cases[] = {
        {"abcdefghijklm\r", "Limit of 12 letters."},
        {"clav itor\r", "Use all letters, no spaces or punctuation!"},
        {"o'brien\r", "Use all letters, no spaces or punctuation!"},
        // A pasted entry that reaches the last columns of the row.
        {std::string(70, 'a') + "\r", "Limit of 12 letters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Quorb q;
        q.sim.type(c.typed);
        q.run();
        // The whole row is compared, so leftovers of the typed text beside the message would fail
        // the test too.
        EXPECT_EQ(q.row(20), std::string(14, ' ') + c.message);
        // A fresh prompt waits, and no attempt was counted.
        EXPECT_EQ(q.row(17), std::string(19, ' ') + "____________");
    }
    // Guide underscores typed at the end are dropped: "clavitor__" is the password.
    Quorb q;
    q.sim.type("clavitor__\r");
    q.run();
    EXPECT_TRUE(q.shows(3, 32, "Command Module"));
}

TEST(QuorbGate, AStoredPasswordNoOneCanMatchIsSaidAtTheGate) {
    struct Case {
        const char* what;
        std::string field;
        bool said;
    };
    // The m field of an Argon2 hash counts KiB: 4194304 / 1024 / 1024 = 4 GiB. Such a field has
    // the form of a hash, yet the gate must report it as unusable. The older scrambled form must
    // not be reported, because it still admits its password.
    const Case cases[] = {
        {"a hash", classroom_hash(), false},
        {"the older scrambled form", "xHQF[NYTW", false},
        {"a hash asking for 4 GiB",
         "$argon2id$v=19$m=4194304,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$"
         "aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g",
         true},
        {"one character", "x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quorb q;
        q.settings.password_scrambled = c.field;
        q.run();
        const char* note = "Stored password unusable: clavitor --set-password";
        if (c.said) {
            EXPECT_TRUE(q.shows(22, 20, note));
        } else {
            EXPECT_FALSE(q.shows(22, 20, note));
        }
    }
    // The older form admits its password, and the save stores a hash instead.
    Quorb older;
    older.settings.password_scrambled = "xHQF[NYTW";
    older.pass_gate();
    older.sim.key(keys::esc);
    EXPECT_EQ(older.run().how, RunOutcome::How::Switched);
    // Two separate things are checked: the saved field is now in the hash form, and that hash
    // still matches the same password.
    EXPECT_EQ(password_field(older.saved_settings()), PasswordField::Hash);
    EXPECT_TRUE(check_password(test_hasher(), older.saved_settings(), "CLAVITOR"));
}

// Leaving at the gate goes to drills like Esc at the menu does, but without a save, as no password
// was given.
TEST(QuorbGate, EscAtTheGateStartsDrillsWithoutSaving) {
    Quorb q;
    q.sim.key(keys::esc);
    const std::string controls_before = format_settings(q.settings);
    RunOutcome out = q.run();
    EXPECT_EQ(out.how, RunOutcome::How::Switched);
    EXPECT_EQ(out.next, "drills");
    EXPECT_TRUE(q.shows(23, 20, "Just a moment please."));
    EXPECT_EQ(q.sim.file("CONTROLS"), controls_before);
    EXPECT_EQ(q.sim.files().writes_of("CONTROLS"), 0);
}

TEST(QuorbMenu, OnlySmallLettersAToJChooseAnOption) {
    // The capital of a valid letter, the first letter past j, a digit and a blank. Each is named
    // in the message, beeps once and leaves the menu up.
    for (const char* key : {"A", "k", "1", " "}) {
        SCOPED_TRACE(key);
        Quorb q;
        q.pass_gate();
        q.sim.key(key);
        EXPECT_EQ(q.run().how, RunOutcome::How::WaitingForInput);
        EXPECT_TRUE(q.shows(20, 24, std::string("Type a - j, not ") + key));
        EXPECT_TRUE(q.shows(3, 32, "Command Module"));
        EXPECT_EQ(q.beeps(), 1);
    }
}

TEST(QuorbMenu, EscSavesTheSettingsAndStartsDrills) {
    Quorb q;
    // Values that a careless save would lose: a field that no option here has touched, a message
    // with leading blanks and a comma, and a large delay. The old tag must be replaced.
    q.settings.spare_setting = 7;
    q.settings.file_tag = "OLD";
    q.settings.message1 = "  Lead blanks, and a comma";
    q.settings.drill_delay = 30000;
    q.pass_gate();
    q.sim.key(keys::esc);
    RunOutcome out = q.run();
    EXPECT_EQ(out.how, RunOutcome::How::Switched);
    EXPECT_EQ(out.next, "drills");
    EXPECT_EQ(q.sim.files().writes_of("CONTROLS"), 1);
    Settings saved = q.saved_settings();
    EXPECT_EQ(saved.file_tag, "QUORb");
    EXPECT_NE(saved.password_scrambled, q.settings.password_scrambled);  // a fresh hash
    EXPECT_TRUE(check_password(test_hasher(), saved, "CLAVITOR"));
    // The save makes a new hash even for an unchanged password, so the saved one is copied into
    // the expected settings before the two are compared as a whole. The tag is the other field
    // that may differ.
    Settings expected = q.settings;
    expected.file_tag = "QUORb";
    expected.password_scrambled = saved.password_scrambled;
    EXPECT_EQ(saved, expected);
    // Looks at the file's own text, which comparing parsed settings cannot do: the delay must
    // stand between commas as plain digits.
    EXPECT_NE(q.sim.file("CONTROLS").find(",30000,"), std::string::npos);
}

TEST(QuorbMenu, ADiskFailureAtTheSaveIsRetriedAfterAKeyWithNothingLost) {
    struct Case {
        int code;
        const char* message;
        int col;
    };
    const Case cases[] = {
        {fail::write_protected, "Remove write protect tab from disk.", 10},
        {fail::not_ready, "Re-insert disk in drive and close flap.", 10},
        {fail::disk_full, "The disk is full.  Make room on the disk, then press any key.", 10},
    };
    for (const Case& c : cases) {
        // Both ways out save the settings, Esc at the menu and option g's d, so each failure is
        // tried on both.
        for (bool by_exams : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.code << (by_exams ? " leaving for EXAMS" : ""));
            Quorb q(true);
            q.pass_gate();
            // Changes a setting first, so that tunes_on being 0 in the file at the end proves the
            // retry wrote the changed settings.
            q.type("dy");  // tunes off
            q.key(keys::esc);
            if (by_exams) {
                q.type("gdy");
            } else {
                q.key(keys::esc);
            }
            // Answers the error screen. The fault below strikes once, so the second write succeeds
            // and the module then leaves for where it was going.
            q.key(" ");
            q.write_files();
            q.sim.files().inject_fault(DiskOp::Write, "CONTROLS", c.code);
            RunOutcome out = q.run("quorb");
            EXPECT_EQ(out.how, RunOutcome::How::Switched);
            EXPECT_EQ(out.next, by_exams ? "exams" : "drills");
            EXPECT_TRUE(q.shows(6, 10, "A computer error has occurred."));
            EXPECT_TRUE(q.shows(8, c.col, c.message));
            const char* way_out = "Press any key to try again, Esc to leave unsaved.";
            // A full disk has its own message, which already asks for a key, so the common line
            // must be missing from row 9, column 1.
            if (c.code == fail::disk_full) {
                EXPECT_FALSE(q.shows(9, 1, way_out));
            } else {
                EXPECT_TRUE(q.shows(9, 1, way_out));
            }
            EXPECT_EQ(q.sim.files().writes_of("CONTROLS"), 1);
            EXPECT_EQ(q.saved_settings().tunes_on, 0);
        }
    }
}

TEST(QuorbMenu, EscAtADiskThatStaysUnwritableLeavesForDrillsUnsaved) {
    for (int code : {fail::write_protected, fail::not_ready, fail::disk_full}) {
        for (bool by_exams : {false, true}) {
            SCOPED_TRACE(testing::Message() << code << (by_exams ? " leaving for EXAMS" : ""));
            Quorb q(true);
            q.pass_gate();
            q.type("dy");  // tunes off
            q.key(keys::esc);
            if (by_exams) {
                q.type("gdy");
            } else {
                q.key(keys::esc);
            }
            q.key(" ");  // retried: the disk is still unwritable
            q.key(keys::esc);
            q.write_files();
            const std::string before = q.file("CONTROLS");
            // Repeats the fault 100 times, so that the space's retry fails as well and Esc is what
            // ends the run.
            q.sim.files().inject_fault(DiskOp::Write, "CONTROLS", code, 100);
            RunOutcome out = q.run("quorb");
            EXPECT_EQ(out.how, RunOutcome::How::Switched);
            // Drills is next even when the module was leaving for EXAMS: giving up the save also
            // gives up that choice.
            EXPECT_EQ(out.next, "drills");
            EXPECT_EQ(q.sim.files().writes_of("CONTROLS"), 0);
            EXPECT_EQ(q.file("CONTROLS"), before);
            // The way out is offered on the screen that was left.
            if (code == fail::disk_full) {
                EXPECT_TRUE(q.shows(9, 10, "Esc to leave unsaved."));
            } else {
                EXPECT_TRUE(q.shows(9, 1, "Press any key to try again, Esc to leave unsaved."));
            }
        }
    }
}

TEST(QuorbMenu, ABugStartsTheModuleOverWithTheGateAgain) {
    // A register that cannot be read: the step's number, a key, and the gate again.
    Quorb q;
    q.pass_gate();
    q.write_files();
    // Has to come after write_files, which puts down a complete register. This one breaks off
    // after one name and one result line, where a full register has 165 lines.
    q.sim.put_file("REPORT.STU", "\"JANE\"\r\n1,2,3\r\n");
    q.run("quorb");
    EXPECT_TRUE(q.has("A program bug has occurred in line 30"));
    EXPECT_TRUE(q.shows(9, 1, "Press any key."));
    // The same run with one more key. Although the password was already given, the module starts
    // again at the gate and waits for it.
    Quorb again;
    again.pass_gate();
    again.sim.key(" ");
    again.write_files();
    again.sim.put_file("REPORT.STU", "\"JANE\"\r\n1,2,3\r\n");
    again.run("quorb");
    EXPECT_TRUE(again.shows(15, 20, "Type name and press Enter."));
    EXPECT_TRUE(again.shows(6, 29, " The QUORB System"));
}

}  // namespace
}  // namespace quorb_test
