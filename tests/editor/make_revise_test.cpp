// SPDX-License-Identifier: MIT
// Make/revise: the editing screen, the in-place entry and its limits, the save
// question and the save of the whole file.
#include <gtest/gtest.h>

#include "exams_fixture.h"

namespace {

using namespace exams_test;

// Sets up numbered exam lines and words and holds the key sequences that lead into the editor, so
// that an expected result can be built from the same numbering. In the editor y opens an entry for
// change, Enter takes it from column 1 up to the cursor, and Esc ends editing and brings the save
// question. Edits reach the disk only after a yes there, as one write of the whole file. Since a
// run stops when its keys are used up, tests repeat the keys on a second machine to look further
// on.
struct Editor : Exams {
    Editor() {
        sim.put_file("USEREXAM", numbered_lines("exam line", 24));
        sim.put_file("USERWORD", numbered_lines("word", 50));
    }
    // Menus to the exam portion's first entry.
    void exam_portion(char portion) { type(std::string(to_exams) + "m" + portion); }
    // Menus to the first word (through the press-any-key prompt).
    void words() { type(std::string(to_words) + "m "); }
    // Goes through the same text and splitting as the file itself, so a test need only change the
    // lines it edited before comparing.
    std::vector<std::string> original(std::string_view stem, int count) {
        return crlf_lines(numbered_lines(stem, count));
    }
};

// The test is itself an Editor, so bare calls such as type() and run() act on its own machine.
// Named Editor objects inside a test are separate machines with fresh files.
struct MakeRevise : testing::Test, Editor {};

TEST_F(MakeRevise, TheEditingScreenOfAnExamPortion) {
    exam_portion('2');
    run();
    EXPECT_EQ(row(1), "         The cursor must be after last character");
    EXPECT_EQ(row(2), "         in line.  Esc to end editing Exam lines 9 - 16.");
    EXPECT_EQ(at(5, 10, 35), "Y to change below, Enter continues.");
    EXPECT_EQ(row(6),
              "|        |         |         |         |         |         |         |<--70");
    EXPECT_EQ(row(7), "exam line 9");
    for (int n = 9; n <= 16; ++n) EXPECT_EQ(row(12 + n - 9), "exam line " + std::to_string(n));
    EXPECT_EQ(row(20), "");
}

// Zones are 14 columns wide and start at columns 1, 15, 29, 43 and 57. Fifty words at five a row
// fill rows 12 to 21.
TEST_F(MakeRevise, TheWordsScreenShowsFiveWordsARowInZones) {
    words();
    run();
    EXPECT_EQ(row(2), "         in line.  Esc to end editing Word Zinger.");
    EXPECT_EQ(row(6), "|   |    |    |<--15");
    EXPECT_EQ(row(12), "word 1        word 2        word 3        word 4        word 5");
    EXPECT_EQ(row(21), "word 46       word 47       word 48       word 49       word 50");
}

// A word of 14 letters already counts as filling its zone, as no blank would be left before the
// next. After it, or after one of 15, the next word starts at column 29 instead of 15. A fifth
// word can still start at column 71, but after two long words the fourth stands there and the
// fifth has to wrap.
TEST_F(MakeRevise, AWordThatFillsItsZoneMovesTheNextOnToTheZoneAfterIt) {
    // Words 1-5 and 6-10 on their rows, words 11-15 with two of 15 letters: the
    // fifth has no zone left and starts the next row, which moves the rest down.
    std::string file = "abcdefghijklmno\r\nteacher\r\nabcdefghijklm\r\nfour\r\nfive\r\n";
    file += "abcdefghijklmn\r\nseven\r\neight\r\nnine\r\nten\r\n";
    file += "fifteen letters\r\nfifteen letters\r\nthirteen\r\nfourteen\r\nfifteen\r\n";
    file += "sixteen\r\n";
    sim.put_file("USERWORD", file);
    words();
    run();
    EXPECT_EQ(row(12),
              "abcdefghijklmno             teacher       abcdefghijklm four          five");
    EXPECT_EQ(row(13), "abcdefghijklmn              seven         eight         nine          ten");
    EXPECT_EQ(row(14),
              "fifteen letters             fifteen letters             thirteen      fourteen");
    EXPECT_EQ(row(15), "fifteen");
    EXPECT_EQ(row(16), "sixteen");
}

TEST_F(MakeRevise, EscAtTheThirdEntryOfPortionTwoSavesAllLines) {
    exam_portion('2');
    // Overtyping leaves "new ninee 9" on the row, but Enter takes only the eight characters before
    // the cursor.
    type("ynew nine\r");  // typed over the start of "exam line 9"
    key("y");
    // End has to come first: the cursor starts at column 1, and the mark would otherwise replace
    // the first letter.
    key(keys::end);
    type("!\r");  // "exam line 10" with a mark at its end
    key(keys::esc);
    run();
    EXPECT_EQ(at(6, 10, 20), "Save this file  Y/N?");
    EXPECT_EQ(sim.files().writes_of("USEREXAM"), 0);

    Editor saved;
    saved.exam_portion('2');
    saved.type("ynew nine\ry");
    saved.key(keys::end);
    saved.type("!\r");
    saved.key(keys::esc);
    saved.type("y");
    saved.run();
    EXPECT_EQ(saved.at(12, 10, 23), "Keyboarding Exam Saved.");
    EXPECT_EQ(saved.at(14, 10, 30), "Use QUORB system to make files");
    EXPECT_EQ(saved.at(15, 10, 26), "available for keyboarding.");
    std::vector<std::string> want = original("exam line", 24);
    want[8] = "new nine";
    want[9] = "exam line 10!";
    EXPECT_EQ(saved.lines("USEREXAM"), want);
}

TEST_F(MakeRevise, EnterOrAnyOtherKeyKeepsEachEntryAndTheSaveDropsTrailingBlanks) {
    std::string file;
    for (int n = 1; n <= 24; ++n)
        file += "line " + std::to_string(n) + (n % 3 == 0 ? "   " : "") + "\r\n";
    sim.put_file("USEREXAM", file);
    exam_portion('1');
    // Eight keys pass the eight entries of portion 1: Enter five times, and n, a blank and x once
    // each. The save question then follows without Esc; y saves, and the last blank answers the
    // prompt after it.
    type("\r\rn\r x\r\ry ");
    run();
    std::vector<std::string> want;
    for (int n = 1; n <= 24; ++n) want.push_back("line " + std::to_string(n));
    EXPECT_EQ(lines("USEREXAM"), want);
    EXPECT_EQ(sim.files().writes_of("USEREXAM"), 1);
    EXPECT_EQ(at(7, 29, 15), " Exams Submenu ");  // after the prompt
}

TEST_F(MakeRevise, WordLimits) {
    words();
    type("yabcdefghijklmnop\r");  // 16 characters
    run();
    EXPECT_EQ(at(8, 1, 19), "15 letters or less!");
    EXPECT_EQ(count_sounds(SoundEvent::Kind::Beep), 1);

    Editor ok;
    ok.words();
    ok.type("yabcdefghijklmnop\r");
    // A refused entry keeps its text but puts the cursor back at the start, so End is needed
    // before Backspace can take off the sixteenth letter.
    ok.key(keys::end);
    ok.key(keys::backspace);  // 15 characters
    ok.type("\ryab\r");       // word 2 of 2 characters is refused
    ok.run();
    EXPECT_EQ(ok.at(8, 1, 22), "Over 2 letters please!");

    Editor saved;
    saved.words();
    saved.type("yabcdefghijklmnop\r");
    saved.key(keys::end);
    saved.key(keys::backspace);
    saved.type("\r");
    saved.key(keys::esc);
    saved.type("y");
    saved.run();
    EXPECT_TRUE(saved.has("Your Whitty Word Zinger has been saved."));
    std::vector<std::string> want = saved.original("word", 50);
    want[0] = "abcdefghijklmno";
    EXPECT_EQ(saved.lines("USERWORD"), want);
}

TEST_F(MakeRevise, ExamLineLimits) {
    const std::string long_line(75, 'L');
    exam_portion('1');
    type("yab\r");
    run();
    EXPECT_EQ(at(8, 1, 22), "Over 2 letters please!");
    EXPECT_EQ(row(7), "abam line 1");  // the typed text stays for the next try

    Editor saved;
    saved.exam_portion('1');
    // No second y is needed after the refusal; typing goes on in the same entry from column 1. The
    // 75 characters are accepted although the ruler on the screen ends at 70.
    saved.type("yab\r" + long_line + "\r");
    saved.key(keys::esc);
    saved.type("y");
    saved.run();
    std::vector<std::string> want = saved.original("exam line", 24);
    want[0] = long_line;
    EXPECT_EQ(saved.lines("USEREXAM"), want);
}

TEST_F(MakeRevise, ACharacterTheRowCannotKeepBeepsInsteadOfShowing) {
    // Column 80 is never taken (the entry ends at the cursor, which cannot pass
    // it), so keys typed there beep and leave it as it was.
    exam_portion('1');
    // Of the 85 keys, 79 fill columns 1 to 79 and the other six beep.
    type("y" + std::string(85, 'w'));
    run();
    EXPECT_EQ(row(7), std::string(79, 'w'));
    EXPECT_EQ(count_sounds(SoundEvent::Kind::Beep), 6);

    Editor saved;
    saved.exam_portion('1');
    saved.type("y" + std::string(85, 'w') + "\r");
    saved.key(keys::esc);
    saved.type("y");
    saved.run();
    EXPECT_EQ(saved.lines("USEREXAM")[0], std::string(79, 'w'));
}

TEST_F(MakeRevise, TheLimitsCountWhatIsSavedWithoutTrailingBlanks) {
    // "ab" and a blank moved over: refused; 15 letters and a blank: accepted.
    words();
    type("yab");
    // Typing "ab" over "word 1" leaves "abrd 1", and four deletions take away "rd 1". The step
    // right then brings a blank into the entry, which must not make it count as three letters.
    for (int n = 0; n < 4; ++n) key(keys::del);  // "ab" left of the blanks
    key(keys::right);
    type("\r");
    run();
    EXPECT_EQ(at(8, 1, 22), "Over 2 letters please!");

    Editor saved;
    saved.sim.put_file("USERWORD", numbered_lines("w", 50));
    saved.words();
    saved.type("yabcdefghijklmno");
    // The cursor is at column 16 after the fifteenth letter. Moving right makes the entry 16
    // columns long, and without trimming it would be refused.
    saved.key(keys::right);
    saved.type("\r");
    saved.key(keys::esc);
    saved.type("y");
    saved.run();
    EXPECT_EQ(saved.lines("USERWORD")[0], "abcdefghijklmno");
}

// Only blanks at the end are dropped; one inside the text is kept and does not split the entry
// into two words.
TEST_F(MakeRevise, TwoWordsWithABlankAreOneWord) {
    put_file("USERWORD", numbered_lines("w", 50));
    words();
    type("yice cream\r");
    key(keys::esc);
    type("y");
    run();
    EXPECT_EQ(lines("USERWORD")[0], "ice cream");
}

TEST_F(MakeRevise, InsertHomeAndDeleteInTheEntry) {
    exam_portion('1');
    key("y");
    // With insert on, "New " pushes the old line to the right instead of covering it. End must
    // follow, or Enter would keep only the four characters before the cursor.
    key(keys::insert);
    type("New ");
    key(keys::end);
    type("\r");
    key("y");
    key(keys::del);
    key(keys::del);
    key(keys::del);
    key(keys::del);
    key(keys::del);
    key(keys::end);
    type("\r");
    key(keys::esc);
    type("y");
    run();
    std::vector<std::string> want = original("exam line", 24);
    want[0] = "New exam line 1";
    want[1] = "line 2";
    EXPECT_EQ(lines("USEREXAM"), want);
}

TEST_F(MakeRevise, NoThenNoDropsTheEdits) {
    exam_portion('1');
    type("ychanged\r");
    key(keys::esc);
    // The x is refused with a message and the question stays open; n then leads to the second
    // question.
    type("xn");
    run();
    EXPECT_EQ(at(7, 10, 12), "Type Y or N!");
    EXPECT_EQ(at(9, 10, 41), "All editing will be lost.  Save file Y/N?");

    Editor dropped;
    dropped.exam_portion('1');
    dropped.type("ychanged\r");
    dropped.key(keys::esc);
    // Two refusals drop the edits. Listing the portion afterwards shows that the lines held in
    // memory went back too, and not only that the file was left alone.
    dropped.type("nnl1n");  // then look at portion 1 on the screen
    dropped.run();
    EXPECT_EQ(dropped.sim.files().writes_of("USEREXAM"), 0);
    EXPECT_EQ(dropped.row(2), "exam line 1");
    EXPECT_EQ(dropped.lines("USEREXAM"), dropped.original("exam line", 24));

    Editor second;
    second.exam_portion('1');
    second.type("ychanged\r");
    second.key(keys::esc);
    second.type("ny");  // the second chance saves
    second.run();
    EXPECT_EQ(second.lines("USEREXAM")[0], "changed");  // column 1 up to the cursor
}

TEST_F(MakeRevise, EditingPortionThreeLeavesTheOtherLinesAsTheyWere) {
    const std::string before = sim.file("USEREXAM");
    exam_portion('3');
    type("yseventeen\r");
    key(keys::esc);
    type("y");
    run();
    const std::string after = sim.file("USEREXAM");
    const std::size_t sixteen_lines = before.find("exam line 17");
    EXPECT_EQ(after.substr(0, sixteen_lines), before.substr(0, sixteen_lines));
    EXPECT_EQ(lines("USEREXAM")[16], "seventeen");
    EXPECT_EQ(lines("USEREXAM").size(), 24u);
}

TEST_F(MakeRevise, ShortOrLongFilesAreSavedAtTheirFullCount) {
    sim.put_file("USERWORD", numbered_lines("word", 30));
    words();
    // A short file is not an error: the editor opens and waits for a key, with 30 words on rows 12
    // to 17.
    EXPECT_EQ(run().how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(row(17), "word 26       word 27       word 28       word 29       word 30");
    EXPECT_EQ(row(18), "");

    Editor w;
    w.sim.put_file("USERWORD", numbered_lines("word", 30));
    w.words();
    w.key(keys::esc);
    w.type("y");
    w.run();
    std::vector<std::string> want = w.original("word", 30);
    // The save fills up to 50 words, so 20 empty lines are expected after word 30.
    want.resize(50);
    EXPECT_EQ(w.lines("USERWORD"), want);

    Editor x;
    x.sim.put_file("USEREXAM", numbered_lines("exam line", 30));
    x.exam_portion('1');
    x.key(keys::esc);
    x.type("y");
    x.run();
    EXPECT_EQ(x.lines("USEREXAM"), x.original("exam line", 24));
}

TEST_F(MakeRevise, EscAtTheOpeningGoesBackToTheSubmenu) {
    type(std::string(to_words) + "m");
    key(keys::esc);
    run();
    EXPECT_EQ(at(7, 29, 21), " Word Zinger Submenu ");

    // A digit that names no portion is refused on the spot, and the portion question stays on the
    // screen.
    Editor exam;
    exam.type(std::string(to_exams) + "m7");
    exam.run();
    EXPECT_EQ(exam.at(13, 16, 16), "Type 1, 2, or 3!");
    EXPECT_EQ(exam.at(7, 16, 30), "Option m     Make/Revise Exams");
}

}  // namespace
