// SPDX-License-Identifier: MIT
// Files of the class directory: whole reads, atomic writes, letter case, faults.
#include "machine/disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "machine/failure.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

// Every name in the directory, hidden ones too.
std::vector<std::string> all_names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> temps_in(const std::filesystem::path& dir) {
    std::vector<std::string> temps;
    for (const std::string& n : all_names(dir))
        if (is_temp_name(n)) temps.push_back(n);
    return temps;
}

TEST(Disk, ReadsWritesAndFindsWithoutRegardToCase) {
    SimMachine sim;
    Disk& d = sim.disk();
    d.write("BEGa", "line\r\n");
    EXPECT_EQ(d.read("BEGa"), "line\r\n");
    EXPECT_EQ(d.find("BEGA"), "BEGa");
    EXPECT_EQ(d.find("NOPE"), std::nullopt);
    EXPECT_EQ(failure_code_of([&] { d.read("MISSING"); }), fail::file_not_found);
    EXPECT_EQ(failure_code_of([&] { d.read("../etc/passwd"); }), fail::file_not_found);
    EXPECT_EQ(sim.files().writes_of("bega"), 1);
}

TEST(Disk, AFailedWriteLeavesTheOldFileWholeAndNoTemporaries) {
    for (bool unnamed : {true, false}) {
        SimMachine sim;
        sim.files().set_unnamed_temps(unnamed);
        Disk& d = sim.disk();
        d.write("REPORT.STU", "old contents\r\n");
        for (WriteStep at :
             {WriteStep::Create, WriteStep::Data, WriteStep::Sync, WriteStep::Replace}) {
            for (int code : {fail::write_protected, fail::disk_full, fail::not_ready}) {
                sim.files().inject_fault(DiskOp::Write, "REPORT.STU", code, 1, at);
                EXPECT_EQ(failure_code_of(
                              [&] { d.write("REPORT.STU", "new contents that never land\r\n"); }),
                          code)
                    << static_cast<int>(at);
                EXPECT_EQ(sim.file("REPORT.STU"), "old contents\r\n");
                EXPECT_EQ(temps_in(sim.dir()), std::vector<std::string>{}) << static_cast<int>(at);
            }
        }
        EXPECT_EQ(d.list(), std::vector<std::string>{"REPORT.STU"});
        EXPECT_EQ(sim.files().writes_of("REPORT.STU"), 1);
        d.write("REPORT.STU", "new\r\n");  // each fault was for one write only
        EXPECT_EQ(sim.file("REPORT.STU"), "new\r\n");
    }
}

// A crash between making a named temporary file and the rename leaves it behind;
// the next read or write of the class, holding the lock, removes it.
TEST(Disk, TemporaryFilesLeftByACrashAreRemovedUnderTheLock) {
    SimMachine sim;
    sim.disk().write("REPORT.STU", "x\r\n");
    sim.put_file(".~REPORT.STU.Ab3dE9", "half");
    sim.put_file(".~CONTROLS.zzzzzz", "half");
    sim.put_file(".profile", "not ours");
    EXPECT_EQ(sim.disk().read("REPORT.STU"), "x\r\n");
    EXPECT_EQ(all_names(sim.dir()), (std::vector<std::string>{".LOCK", ".profile", "REPORT.STU"}));
}

TEST(Disk, TheLockFileIsNeverReplaced) {
    SimMachine sim;
    sim.disk().write("CONTROLS", "a\r\n");
    struct stat before {};
    ASSERT_EQ(::stat((sim.dir() / lock_file_name).c_str(), &before), 0);
    sim.disk().update("CONTROLS", [](const std::string& now) { return now + "b\r\n"; });
    sim.disk().read("CONTROLS");
    struct stat after {};
    ASSERT_EQ(::stat((sim.dir() / lock_file_name).c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(sim.file("CONTROLS"), "a\r\nb\r\n");
}

// A FIFO, a link or a directory in the place of a class file is refused at once,
// naming the file, and nothing is written through a link.
TEST(Disk, OnlyRegularFilesAreReadOrWritten) {
    SimMachine sim;
    sim.put_file("ELSEWHERE", "the instructor's own file\r\n");
    ASSERT_EQ(::mkfifo((sim.dir() / "CONTROLS").c_str(), 0644), 0);
    std::filesystem::create_symlink("ELSEWHERE", sim.dir() / "REPORT.STU");
    std::filesystem::create_directory(sim.dir() / "MAINMENU");
    for (const char* name : {"CONTROLS", "REPORT.STU", "MAINMENU"}) {
        for (int op = 0; op < 3; ++op) {
            try {
                if (op == 0) sim.disk().read(name);
                if (op == 1) sim.disk().write(name, "new\r\n");
                if (op == 2) sim.disk().update(name, [](const std::string&) { return "new"; });
                ADD_FAILURE() << name << " op " << op << " went through";
            } catch (const Failure& f) {
                EXPECT_EQ(f.code(), fail::not_regular_file) << name << " op " << op;
                EXPECT_EQ(f.file(), name);
            }
        }
    }
    EXPECT_EQ(sim.file("ELSEWHERE"), "the instructor's own file\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(sim.dir() / "REPORT.STU"));
    // Found in any letter case like any class file, so that reading it says what it is.
    EXPECT_EQ(sim.disk().find("mainmenu"), "MAINMENU");
    EXPECT_TRUE(sim.disk().exists("MAINMENU"));
    EXPECT_EQ(not_regular_file_message("REPORT.STU"),
              "REPORT.STU must be a regular file.  Ask your instructor.");
}

// The lock file is a class file too: a link (which would let reads go on
// unlocked), a directory or a FIFO in its place is failure 75 naming it, for
// reads and writes alike, and nothing is read or written.
TEST(Disk, ALockFileThatIsNotARegularFileIsFailure75ForReadsAndWrites) {
    enum class Kind { Link, Directory, Fifo };
    for (Kind kind : {Kind::Link, Kind::Directory, Kind::Fifo}) {
        SimMachine sim;
        sim.put_file("CONTROLS", "old\r\n");
        sim.put_file("ELSEWHERE", "");
        const std::filesystem::path lock = sim.dir() / lock_file_name;
        if (kind == Kind::Link) std::filesystem::create_symlink("ELSEWHERE", lock);
        if (kind == Kind::Directory) std::filesystem::create_directory(lock);
        if (kind == Kind::Fifo) {
            ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
        }
        for (int op = 0; op < 3; ++op) {
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " op " << op);
            try {
                if (op == 0) sim.disk().read("CONTROLS");
                if (op == 1) sim.disk().write("CONTROLS", "new\r\n");
                if (op == 2)
                    sim.disk().update("CONTROLS", [](const std::string&) { return "new"; });
                ADD_FAILURE() << "went through";
            } catch (const Failure& f) {
                EXPECT_EQ(f.code(), fail::not_regular_file);
                EXPECT_EQ(f.file(), ".LOCK");
            }
        }
        EXPECT_EQ(sim.file("CONTROLS"), "old\r\n");
    }
    EXPECT_EQ(not_regular_file_message(".LOCK"),
              ".LOCK must be a regular file.  Ask your instructor.");
}

// Each kind of failure 75 has its own words, naming the file.
TEST(Disk, UnreadableDamagedAndOddFilesAreNamedEachInTheirWords) {
    SimMachine sim;
    sim.put_file("CONTROLS", "x\r\n");
    sim.put_file("REPORT.STU", std::string(Disk::max_read_bytes + 1, 'x'));
    ASSERT_EQ(::mkfifo((sim.dir() / "SUBMENU").c_str(), 0644), 0);
    sim.files().deny_read("CONTROLS");
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"CONTROLS", "CONTROLS cannot be read.  Ask your instructor."},
        {"REPORT.STU", "REPORT.STU is damaged or too large.  Ask your instructor."},
        {"SUBMENU", "SUBMENU must be a regular file.  Ask your instructor."},
    };
    for (const Case& c : cases) {
        try {
            sim.disk().read(c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), fail::not_regular_file) << c.file;
            EXPECT_EQ(f.file(), c.file);
            EXPECT_EQ(class_file_message(f), c.message);
        }
    }
    // Refused once: the next read goes through.
    EXPECT_EQ(sim.disk().read("CONTROLS"), "x\r\n");
    // At the cap exactly, a file is read whole.
    sim.put_file("REPORT.STU", std::string(Disk::max_read_bytes, 'x'));
    EXPECT_EQ(sim.disk().read("REPORT.STU").size(), Disk::max_read_bytes);
}

// A class directory reached through a link is fine.
TEST(Disk, AClassDirectoryThatIsALinkIsUsed) {
    SimMachine sim;
    sim.put_file("CONTROLS", "x\r\n");
    std::filesystem::path link = sim.dir().string() + "-link";
    std::filesystem::create_directory_symlink(sim.dir(), link);
    Disk through(link);
    EXPECT_EQ(through.read("CONTROLS"), "x\r\n");
    through.write("CONTROLS", "y\r\n");
    EXPECT_EQ(sim.file("CONTROLS"), "y\r\n");
    std::filesystem::remove(link);
}

// A replaced file keeps its mode and group; one nobody may write is protected.
TEST(Disk, ReplacedFilesKeepModeAndGroupAndProtectedOnesStay) {
    SimMachine sim;
    sim.put_file("REPORT.STU", "old\r\n");
    const std::string path = (sim.dir() / "REPORT.STU").string();
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    const gid_t group = ::getegid() == 0 ? 100 : ::getegid();
    if (::getegid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 0, group), 0);
    }
    sim.disk().write("REPORT.STU", "new\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(st.st_gid, group);

    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(failure_code_of([&] { sim.disk().write("REPORT.STU", "newer\r\n"); }),
              fail::write_protected);
    EXPECT_EQ(sim.file("REPORT.STU"), "new\r\n");

    // A new file in a group-writable directory is group-writable.
    ASSERT_EQ(::chmod(sim.dir().c_str(), 02775), 0);
    sim.disk().write("USEREXAM", "line\r\n");
    ASSERT_EQ(::stat((sim.dir() / "USEREXAM").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
}

TEST(Disk, InjectedReadFaults) {
    SimMachine sim;
    sim.put_file("CONTROLS", "x");
    sim.files().inject_fault(DiskOp::Read, "controls", fail::not_ready, 2);
    EXPECT_EQ(failure_code_of([&] { sim.disk().read("CONTROLS"); }), fail::not_ready);
    EXPECT_EQ(failure_code_of([&] { sim.disk().read("CONTROLS"); }), fail::not_ready);
    EXPECT_EQ(sim.disk().read("CONTROLS"), "x");
}

TEST(Disk, RealErrorsMapToTheFailureCodes) {
    EXPECT_EQ(failure_code_from_errno(ENOENT, Access::Read), fail::file_not_found);
    EXPECT_EQ(failure_code_from_errno(EROFS, Access::Write), fail::write_protected);
    EXPECT_EQ(failure_code_from_errno(EACCES, Access::Write), fail::write_protected);
    EXPECT_EQ(failure_code_from_errno(ENOSPC, Access::Write), fail::disk_full);
    EXPECT_EQ(failure_code_from_errno(EIO, Access::Read), fail::not_ready);
}

TEST(Disk, AReadOnlyDirectoryIsAWriteProtectedDisk) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    SimMachine sim;
    sim.disk().write("CONTROLS", "old\r\n");
    ::chmod(sim.dir().c_str(), 0555);
    EXPECT_EQ(failure_code_of([&] { sim.disk().write("CONTROLS", "new\r\n"); }),
              fail::write_protected);
    ::chmod(sim.dir().c_str(), 0755);
    EXPECT_EQ(sim.file("CONTROLS"), "old\r\n");
}

}  // namespace
}  // namespace clv
