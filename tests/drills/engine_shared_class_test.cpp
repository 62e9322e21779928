// SPDX-License-Identifier: MIT
// Recording in a class directory that other seats share, and disks that fill
// up or hold odd files: nothing a student recorded is lost, nothing hangs.
#include <sys/stat.h>

#include <filesystem>

#include "tests/drills/engine_fixture.h"
#include "tests/drills/hub_fixture.h"

namespace {

using namespace engine_test;

// KIM registered in this run (entry 2 of the table read at start) and records.
void kim_records(Engine& e) {
    e.register_on_disk();  // JANE alone on disk
    // The table index is zero-based and current_student is one-based, so index 1 and student 2 are
    // the same entry.
    e.s.students[1].name = "KIM";
    // Marks KIM as known to this run only, so recording may add her to the register it finds on
    // disk.
    e.s.new_names = {"KIM"};
    e.s.current_student = 2;
    e.s.last_exercise = {.average_speed = 20, .error_total = 2};
}

TEST(SharedClass, AFullDiskAtAnyStepOfTheWriteIsRetriedAndLosesNothing) {
    for (WriteStep at : {WriteStep::Create, WriteStep::Data, WriteStep::Sync, WriteStep::Replace}) {
        Engine e;
        kim_records(e);
        // The fault hits one write at the chosen step and is then spent, which lets the second
        // attempt below succeed.
        e.sim.files().inject_fault(DiskOp::Write, "REPORT.STU", fail::disk_full, 1, at);
        // The y answers the progress check; the k stays queued for the key that the disk-full
        // message waits for.
        e.sim.type("yk");
        ASSERT_EQ(progress_check(e.s), Stage::RecordResult);
        // Starts at a stage other than the expected one, so a handler that is not reached fails
        // the check below.
        Stage next = Stage::Start;
        try {
            record_result(e.s);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), fail::disk_full);
            next = handle_failure(e.s, f);
        }
        EXPECT_EQ(next, Stage::RecordResult);
        EXPECT_EQ(e.row(8),
                  "    The disk is full.  Ask your instructor to make room, then press any key.");
        EXPECT_EQ(e.row(12), "") << "not the general path";
        // A write that fails at whichever step does not count, and the old file stays in place.
        EXPECT_EQ(e.sim.files().writes_of("REPORT.STU"), 0);
        // An empty result means the stage stopped to wait for a key, so this second call got
        // through the write.
        EXPECT_FALSE(run_until_waiting([&] { return record_result(e.s); }));
        EXPECT_EQ(e.sim.files().writes_of("REPORT.STU"), 1);
        const StudentTable on_disk = parse_progress(e.sim.file("REPORT.STU"));
        EXPECT_EQ(on_disk[0].name, "JANE");
        EXPECT_EQ(on_disk[1].name, "KIM") << "the registration is kept";
        EXPECT_EQ(on_disk[1].slots[0], (Slot{9, 20, 2}));
        // The failed attempt must leave no slot behind in memory, or the retry would add the same
        // result twice.
        EXPECT_EQ(on_disk[1].slots[1], Slot{}) << "recorded once";
    }
}

TEST(SharedClass, ResultsMergeIntoWhatOtherSeatsRecorded) {
    Engine e;
    kim_records(e);
    // Another seat registered BO into entry 2 and recorded since this run read the file.
    StudentTable theirs = parse_progress(e.sim.file("REPORT.STU"));
    // BO takes the entry that this run gave to KIM in memory, so writing by entry number alone
    // would overwrite BO.
    theirs[1].name = "BO";
    theirs[1].slots[0] = {4, 30, 0};
    theirs[0].slots[0] = {7, 18, 1};
    e.sim.put_file("REPORT.STU", format_progress(theirs));
    e.sim.type("y");
    ASSERT_EQ(progress_check(e.s), Stage::RecordResult);
    EXPECT_FALSE(run_until_waiting([&] { return record_result(e.s); }));
    const StudentTable on_disk = parse_progress(e.sim.file("REPORT.STU"));
    EXPECT_EQ(on_disk[0].slots[0], (Slot{7, 18, 1}));
    EXPECT_EQ(on_disk[1].name, "BO");
    EXPECT_EQ(on_disk[1].slots[0], (Slot{4, 30, 0}));
    // KIM is placed by name: entry 2 now belongs to BO, so she moves to entry 3, the next one
    // free.
    EXPECT_EQ(on_disk[2].name, "KIM");
    EXPECT_EQ(on_disk[2].slots[0], (Slot{9, 20, 2}));
    EXPECT_EQ(e.s.students, on_disk) << "the run goes on with the register as it is now";
    // The current student has to follow the move from 2 to 3, or later results would go to BO.
    EXPECT_EQ(e.s.current_student, 3);
}

TEST(SharedClass, NoEntryLeftWhenRecordingSaysDiskFull) {
    Engine e;
    kim_records(e);
    StudentTable theirs{};
    // Fills each entry with a doubled letter, AA, BB and so on, so none is free and none matches
    // KIM.
    for (int i = 0; i < student_count; ++i)
        theirs[static_cast<std::size_t>(i)].name = std::string(2, static_cast<char>('A' + i));
    e.sim.put_file("REPORT.STU", format_progress(theirs));
    e.sim.type("y");
    ASSERT_EQ(progress_check(e.s), Stage::RecordResult);
    EXPECT_FALSE(run_until_waiting([&] { return record_result(e.s); }));
    EXPECT_EQ(e.row(19).substr(0, 30), "**Disk full- See instructor **");
    EXPECT_EQ(e.row(22), " Press space bar to continue.");
    EXPECT_EQ(e.sim.files().writes_of("REPORT.STU"), 0);
    // The full table from disk is not taken over in memory, where it would replace KIM with BB.
    EXPECT_EQ(e.s.students[1].name, "KIM") << "the run keeps its student";
}

// A FIFO or a link in the place of a class file: a message naming it, at once.
TEST(SharedClass, AClassFileThatIsNotARegularFileIsNamed) {
    for (bool fifo : {true, false}) {
        hub_test::Hub hub(hub_test::Hub::drills_only());
        hub.write_files();
        const std::filesystem::path controls = hub.sim.dir() / "CONTROLS";
        // The regular file has to go first, since neither mkfifo nor create_symlink replaces an
        // existing name.
        std::filesystem::remove(controls);
        if (fifo) {
            ASSERT_EQ(::mkfifo(controls.c_str(), 0644), 0);
        } else {
            hub.sim.put_file("ELSEWHERE", "keep\r\n");
            // The target is relative to the link's own directory and is a regular file, so it is
            // the link itself that is refused.
            std::filesystem::create_symlink("ELSEWHERE", controls);
        }
        // Hub::run would write the class files again, so the base class version is called to keep
        // the odd CONTROLS in place.
        hub.SuiteSim::run("drills");
        // Opening a FIFO to read normally blocks until a writer comes, so reaching a key wait
        // shows that the start did not hang on it.
        EXPECT_TRUE(hub.waiting());
        EXPECT_EQ(hub.row(5), "         A computer error has occurred.");
        EXPECT_EQ(hub.row(8), "         CONTROLS must be a regular file.  Ask your instructor.");
        EXPECT_FALSE(hub.has("You found a bug")) << (fifo ? "FIFO" : "link");
    }
}

}  // namespace
