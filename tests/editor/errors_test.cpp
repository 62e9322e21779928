// SPDX-License-Identifier: MIT
// EXAMS' error screen on the simulated machine: missing files and their way out,
// the restore's retried openings, and saves that fail without harming the file.
#include <gtest/gtest.h>

#include "exams_fixture.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace {

using namespace exams_test;

TEST(ExamsErrors, AMissingFileIsNamedAndEscLeavesForDrills) {
    // With no key queued the run stops at the first screen that waits, so these checks also show
    // that all three files are read before the title asks for a key.
    for (const char* name : {"CONTROLS", "USEREXAM", "USERWORD"}) {
        Exams e;
        std::filesystem::remove(e.sim.dir() / name);
        e.run();
        EXPECT_EQ(e.row(5), "         File not found: " + std::string(name));
        EXPECT_EQ(e.at(4, 10, 26), "A error occurred in line #");
        EXPECT_EQ(e.at(18, 20, 43), "Press any key to try again, Esc for DRILLS.");

        Exams out;
        // Each Exams installs the data files afresh, so the file has to be removed again for the
        // second run.
        std::filesystem::remove(out.sim.dir() / name);
        out.key(keys::esc);
        RunOutcome how = out.run();
        EXPECT_EQ(how.how, RunOutcome::How::Switched) << name;
        EXPECT_EQ(how.next, "drills");
    }
}

TEST(ExamsErrors, AnyOtherKeyStartsOverUntilTheFileCanBeRead) {
    Exams e;
    e.sim.files().inject_fault(DiskOp::Read, "USERWORD", fail::not_ready, 2);
    // Each x answers one of the two failed reads. The third read succeeds, and with no key left
    // the run ends waiting at the title.
    e.run("xx");
    // Two error screens, then the title's prompt.
    EXPECT_EQ(e.count_sounds(SoundEvent::Kind::Beep), 2);
    EXPECT_EQ(e.at(9, 24, 30), " Develop Exams & Zinger Words ");

    Exams shown;
    shown.sim.files().inject_fault(DiskOp::Read, "USEREXAM", fail::not_ready);
    shown.run();
    EXPECT_EQ(shown.row(4), "         A error occurred in line # 30");
    EXPECT_EQ(shown.row(5), "         Close disk door.");
    // The fourteenth character matters: the full stop tells this prompt from the missing file's
    // "Press any key to try again, Esc for DRILLS."
    EXPECT_EQ(shown.at(18, 20, 14), "Press any key.");
}

TEST(ExamsErrors, ASaveOntoAWriteProtectedDiskKeepsTheOldFile) {
    Exams e;
    const std::string before = e.sim.file("USEREXAM");
    e.sim.files().inject_fault(DiskOp::Write, "USEREXAM", fail::write_protected);
    // The text after the y replaces the line and Enter ends it; the Esc and y that follow lead to
    // the save. A change to the menus' keys breaks these strings.
    e.type(std::string(to_exams) + "m1ychanged\r");
    e.key(keys::esc);
    e.type("y");
    e.run();
    EXPECT_EQ(e.sim.file("USEREXAM"), before);
    // "The error" together with "We will re-run program." marks the general path, where the
    // program starts over; screens that only give a message say "A error".
    EXPECT_EQ(e.row(4), "         The error occurred in line # 310");
    EXPECT_EQ(e.row(5), "         Remove write protect tab from disk.");
    EXPECT_EQ(e.row(6), "         We will re-run program.");
    EXPECT_EQ(e.row(8), "         Your USEREXAM file was left as it was.");
    // No temporary file is left beside it.
    std::vector<std::string> names = e.sim.disk().list();
    for (const std::string& name : names) EXPECT_NE(name.front(), '.') << name;

    Exams restarted;
    restarted.sim.files().inject_fault(DiskOp::Write, "USEREXAM", fail::write_protected);
    restarted.type(std::string(to_exams) + "m1ychanged\r");
    restarted.key(keys::esc);
    // The blank after the y answers the error screen. The title then comes up because this failure
    // starts over instead of saving again.
    restarted.type("y ");
    restarted.run();
    EXPECT_EQ(restarted.at(9, 24, 30), " Develop Exams & Zinger Words ");
}

TEST(ExamsErrors, AFullDiskAtTheSaveWritesAgainAfterAKey) {
    Exams e;
    e.sim.files().inject_fault(DiskOp::Write, "USERWORD", fail::disk_full);
    e.type(std::string(to_words) + "m yzinger\r");
    e.key(keys::esc);
    e.type("y");
    e.run();
    EXPECT_EQ(e.row(5), "         The disk is full.  Make room on the disk, then press any key.");
    // A write that fails is not counted, so 0 means that nothing reached the file.
    EXPECT_EQ(e.sim.files().writes_of("USERWORD"), 0);

    Exams retried;
    retried.sim.files().inject_fault(DiskOp::Write, "USERWORD", fail::disk_full);
    retried.type(std::string(to_words) + "m yzinger\r");
    retried.key(keys::esc);
    // Here the blank repeats the save itself. The fault was good for one write, so the second goes
    // through, and finding "zinger" in the file shows that the edit outlived the error screen.
    retried.type("y ");
    retried.run();
    EXPECT_EQ(retried.lines("USERWORD")[0], "zinger");
    EXPECT_TRUE(retried.has("Your Whitty Word Zinger has been saved."));
}

TEST(ExamsErrors, TheRestoreTriesAFailingOpeningAgain) {
    Exams e;
    // The working file must differ from the reference copy at the start, or the comparison at the
    // end would hold without any restore.
    e.sim.put_file("USEREXAM", numbered_lines("mine", 24));
    e.sim.files().inject_fault(DiskOp::Read, "USEREXAM.BAC", fail::not_ready);
    e.sim.files().inject_fault(DiskOp::Write, "USEREXAM", fail::write_protected);
    // "oyy" starts the restore, then one x answers the failed read of the copy and the other the
    // failed write, which gives the two beeps.
    e.run(std::string(to_exams) + "oyy" + "x" + "x");
    EXPECT_EQ(e.count_sounds(SoundEvent::Kind::Beep), 2);
    EXPECT_EQ(e.at(17, 15, 31), "Original Exams file re-created!");
    EXPECT_EQ(e.sim.file("USEREXAM"), e.sim.file("USEREXAM.BAC"));

    Exams missing;
    std::filesystem::remove(missing.sim.dir() / "USERWORD.BAC");
    missing.run(std::string(to_words) + "oyy");
    EXPECT_EQ(missing.row(5), "         File not found: USERWORD.BAC");
    EXPECT_EQ(missing.at(4, 10, 30), "A error occurred in line # 420");
}

TEST(ExamsErrors, AShortReferenceCopyStartsOverAndLeavesTheWorkingFile) {
    Exams e;
    e.sim.put_file("USEREXAM", numbered_lines("mine", 24));
    // One line short of the 24 in the working file, so reading the copy runs past its end.
    e.sim.put_file("USEREXAM.BAC", numbered_lines("original", 23));
    e.run(std::string(to_exams) + "oyy");
    EXPECT_EQ(e.row(4), "         The error occurred in line # 411");
    EXPECT_EQ(e.row(6), "         We will re-run program.");
    EXPECT_EQ(e.sim.file("USEREXAM"), numbered_lines("mine", 24));
    // The copy has to be read in full before the working file is written; writing line by line
    // would have lost the student's text by the time the copy ran out.
    EXPECT_EQ(e.sim.files().writes_of("USEREXAM"), 0);
}

}  // namespace
