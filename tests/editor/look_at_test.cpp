// SPDX-License-Identifier: MIT
// Look at: the screen listing with its pauses and the printout as one job.
#include <gtest/gtest.h>

#include "exams_fixture.h"

namespace {

using namespace exams_test;

// Checks what Look at puts on the screen or sends to the printer, using files whose numbered lines
// show which part of the file landed where. The key l opens the option; exams then ask for a
// portion from 1 to 3, while words go straight to the hard copy question. There n lists on the
// screen and y prints. The trailing keys in a test answer the pauses, so adding one moves the same
// dialogue one step further.
struct Listing : Exams {
    Listing() {
        sim.put_file("USEREXAM", numbered_lines("exam line", 24));
        std::string words = numbered_lines("word", 45);
        sim.put_file("USERWORD", words + "\r\n\r\n\r\n\r\n\r\n");  // 46-50 empty
    }
};

TEST(LookAt, TheExamPortionIsListedWithoutAPause) {
    Listing e;
    e.run(std::string(to_exams) + "l2n");
    EXPECT_EQ(e.sim.screen().text(1, 1, 19), " Exam lines 9 - 16 ");
    for (int n = 9; n <= 16; ++n) EXPECT_EQ(e.row(n - 7), "exam line " + std::to_string(n));
    EXPECT_EQ(e.at(23, 30, 16), "Press any key.  ");  // the prompt after the last line

    Listing back;
    back.run(std::string(to_exams) + "l2n ");
    EXPECT_EQ(back.at(7, 29, 15), " Exams Submenu ");
}

TEST(LookAt, TheWordListingPausesAfterTwentyAndForty) {
    Listing first;
    first.run(std::string(to_words) + "ln");
    EXPECT_EQ(first.row(1), " Word Zinger");
    EXPECT_EQ(first.row(2), "word 1");
    EXPECT_EQ(first.row(21), "word 20");
    EXPECT_EQ(first.row(22), "");
    EXPECT_EQ(first.at(23, 30, 14), "Press any key.");

    // The second twenty words fill rows 5 to 24 once the screen has scrolled, with word 21 at the
    // top of them.
    Listing second;
    second.run(std::string(to_words) + "ln ");
    // Rows 23 and 24 were blanked; words 21-40 followed below and scrolled.
    EXPECT_EQ(second.row(24), "word 40");
    EXPECT_EQ(second.row(5), "word 21");
    EXPECT_EQ(second.at(23, 30, 14), "Press any key.");

    Listing last;
    last.run(std::string(to_words) + "ln  ");
    EXPECT_EQ(last.row(19), "word 45");
    // The last ten words end on row 24, so word 49 falls on row 23. The prompt stands there, which
    // is why the empty rows are checked only up to 22.
    for (int r = 20; r <= 22; ++r) EXPECT_EQ(last.row(r), "") << r;  // words 46-48 are empty
    EXPECT_EQ(last.at(23, 30, 14), "Press any key.");

    // Three keys are needed in all: for the pauses after words 20 and 40, and for the prompt at
    // the end.
    Listing done;
    done.run(std::string(to_words) + "ln   ");
    EXPECT_EQ(done.at(7, 29, 21), " Word Zinger Submenu ");
}

TEST(LookAt, APrintoutIsOneJobWithTitleAndTwoEmptyLines) {
    Listing e;
    e.run(std::string(to_exams) + "l3y");
    std::vector<std::string> want = {"Progress Test Exam", "", ""};
    for (int n = 17; n <= 24; ++n) want.push_back("exam line " + std::to_string(n));
    EXPECT_EQ(e.sim.printed(), want);
    EXPECT_EQ(e.sim.print_runs(), 1u);
    EXPECT_EQ(e.at(7, 29, 15), " Exams Submenu ");

    Listing w;
    w.run(std::string(to_words) + "lY");
    // One title, two empty lines and 50 words make 53. Word 1 is therefore at index 3 and the
    // empty word 50 at index 52.
    ASSERT_EQ(w.sim.printed().size(), 53u);
    EXPECT_EQ(w.sim.printed()[0], "Wacko Words");
    EXPECT_EQ(w.sim.printed()[3], "word 1");
    EXPECT_EQ(w.sim.printed()[52], "");
    EXPECT_EQ(w.sim.print_runs(), 1u);
}

TEST(LookAt, APrinterThatIsOffIsTestedAgainAtEveryKey) {
    Listing e;
    e.sim.set_printer_status(0x00);
    // The printer comes on at 5000, between the two timed keys. The first test and the one after
    // the key at 1000 fail with a beep each; the one after the key at 6000 passes, and the job is
    // printed once.
    e.sim.printer_status_at(printer_ready, 5000);
    e.type(std::string(to_words) + "ly");
    e.sim.key("x", 1000);  // still off
    e.sim.key("x", 6000);  // on by now
    e.run();
    EXPECT_EQ(e.count_sounds(SoundEvent::Kind::Beep), 2);
    EXPECT_EQ(e.sim.printed().size(), 53u);
    EXPECT_EQ(e.sim.print_runs(), 1u);

    Listing off;
    off.sim.set_printer_status(0x00);
    off.type(std::string(to_exams) + "l1y");
    off.run();
    EXPECT_EQ(off.at(18, 15, 21), "Printer is not ready!");
    EXPECT_EQ(off.at(19, 15, 26), "Turn on and press any key.");

    // Esc gives the printout up: nothing reaches the printer, and the submenu returns although the
    // printer is still off.
    Listing esc;
    esc.sim.set_printer_status(0x00);
    esc.type(std::string(to_exams) + "l1y");
    esc.key(keys::esc);
    esc.run();
    EXPECT_TRUE(esc.sim.printed().empty());
    EXPECT_EQ(esc.at(7, 29, 15), " Exams Submenu ");
}

TEST(LookAt, EscAtThePortionOrHardCopyQuestionGoesBack) {
    for (std::string_view after : {"l", "l1"}) {
        Listing e;
        e.type(std::string(to_exams) + std::string(after));
        e.key(keys::esc);
        e.run();
        EXPECT_EQ(e.at(7, 29, 15), " Exams Submenu ") << after;
    }
    // No portion is asked for words, so a single l already brings up the hard copy question.
    Listing w;
    w.type(std::string(to_words) + "l");
    w.run();
    EXPECT_EQ(w.at(4, 15, 32), "Option L     Look at Word Zinger");
    EXPECT_EQ(w.at(5, 28, 27), "Esc for Word Zinger Submenu");
    EXPECT_EQ(w.at(15, 15, 15), "Hard copy  Y/N?");
}

}  // namespace
