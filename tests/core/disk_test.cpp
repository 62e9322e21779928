// Files of the class directory: whole reads, atomic writes, letter case, faults.
#include "common/disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/failure.h"
#include "common/sim/sim_machine.h"

namespace clv {
namespace {

// Exercises Disk on the folder of a simulated machine, for both injected faults and real system
// errors. Failures arrive as exceptions whose codes are compared, and after a failed write the old
// contents must still be there. Injected faults are used up one operation at a time, so the number
// and order of reads and writes matter in these tests.
TEST(Disk, ReadsWritesAndFindsWithoutRegardToCase) {
    SimMachine sim;
    Disk& d = sim.disk();
    d.write("BEGa", "line\r\n");
    EXPECT_EQ(d.read("BEGa"), "line\r\n");
    EXPECT_EQ(d.find("BEGA"), "BEGa");
    EXPECT_EQ(d.find("NOPE"), std::nullopt);
    EXPECT_EQ(failure_code_of([&] { d.read("MISSING"); }), fail::file_not_found);
    // A name that climbs out of the directory is answered like a missing file.
    EXPECT_EQ(failure_code_of([&] { d.read("../etc/passwd"); }), fail::file_not_found);
    EXPECT_EQ(d.writes_of("bega"), 1);
}

TEST(Disk, AFailedWriteLeavesTheOldFileWholeAndNoTemporaries) {
    SimMachine sim;
    Disk& d = sim.disk();
    d.write("REPORT.STU", "old contents\r\n");
    for (int code : {fail::write_protected, fail::disk_full, fail::not_ready}) {
        d.inject_fault(DiskOp::Write, "REPORT.STU", code);
        EXPECT_EQ(
            failure_code_of([&] { d.write("REPORT.STU", "new contents that never land\r\n"); }),
            code);
        EXPECT_EQ(sim.file("REPORT.STU"), "old contents\r\n");
    }
    // A temporary file left behind by one of the three failed writes would show up in this list.
    EXPECT_EQ(d.list(), std::vector<std::string>{"REPORT.STU"});
    // Only the first write counts; the three that failed do not.
    EXPECT_EQ(d.writes_of("REPORT.STU"), 1);
    d.write("REPORT.STU", "new\r\n");  // the fault was for one write only
    EXPECT_EQ(sim.file("REPORT.STU"), "new\r\n");
}

TEST(Disk, InjectedReadFaults) {
    SimMachine sim;
    sim.put_file("CONTROLS", "x");
    // The fault is set for two reads under a lower-case name, and it must still hit CONTROLS twice
    // and spare the third read.
    sim.disk().inject_fault(DiskOp::Read, "controls", fail::not_ready, 2);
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
    // Root passes over permission bits, so the write below would succeed and prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    SimMachine sim;
    sim.disk().write("CONTROLS", "old\r\n");
    ::chmod(sim.dir().c_str(), 0555);
    // The directory refuses changes to its entries. EXPECT_EQ carries on after a mismatch, so the
    // permissions are put back either way.
    EXPECT_EQ(failure_code_of([&] { sim.disk().write("CONTROLS", "new\r\n"); }),
              fail::write_protected);
    ::chmod(sim.dir().c_str(), 0755);
    EXPECT_EQ(sim.file("CONTROLS"), "old\r\n");
}

}  // namespace
}  // namespace clv
