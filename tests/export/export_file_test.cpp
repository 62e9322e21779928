// SPDX-License-Identifier: MIT
// The export's file: a path that is no file, a failed write or a kill at any
// moment leaves the previous export whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "app/class_init.h"
#include "app/cli.h"
#include "app/suite.h"
#include "export/export_register.h"
#include "machine/disk.h"
#include "sim/sim_machine.h"
#include "tests/export/export_helpers.h"

namespace clv {
namespace {

using namespace export_tests;

// Each case plants an obstacle in a fresh class directory, exports over it, then checks three
// things: how the program ended, that the earlier content is intact, and that the directory lists
// the same names as before.
TEST(ExportRegister, APathThatIsNoFileOrAFailedWriteLeavesThePreviousExportWhole) {
    const std::string previous = "the previous export\r\n";
    struct Case {
        const char* what;
        std::string path;  // what is exported to, in the class directory
        std::function<void(const std::filesystem::path& dir)> plant;
        // A file size of 64 bytes stops the export early. With the signal at its default, SIGXFSZ
        // kills the process in the write; with it ignored, the write returns an error that the
        // program can report.
        Limits limits;
        const char* message;  // in what clavitor says; empty: killed, says nothing
        std::string kept;     // the file that must still hold `previous`
    };
    const std::vector<Case> cases = {
        {"a planted link",
         "room12.csv",
         [&](const std::filesystem::path& d) {
             // The earlier content sits in the link's target, so writing through the link would
             // show up as a change to this file.
             std::ofstream(d / "anything") << previous;
             std::filesystem::create_symlink(d / "anything", d / "room12.csv");
         },
         {},
         "cannot write room12.csv: it is a symbolic link",
         "anything"},
        {"a link to nowhere",
         "room12.csv",
         [&](const std::filesystem::path& d) {
             // The target does not exist. If the export followed the link it would create
             // new-file, and the comparison of names would catch it.
             std::filesystem::create_symlink(d / "new-file", d / "room12.csv");
         },
         {},
         "it is a symbolic link",
         ""},
        {"a FIFO",
         "room12.csv",
         [&](const std::filesystem::path& d) { ::mkfifo((d / "room12.csv").c_str(), 0644); },
         {},
         "cannot write room12.csv: it is a FIFO",
         ""},
        {"a folder",
         "room12.csv",
         [&](const std::filesystem::path& d) {
             std::filesystem::create_directory(d / "room12.csv");
         },
         {},
         "cannot write room12.csv: it is a folder",
         ""},
        {"killed in the write",
         "room12.csv",
         [&](const std::filesystem::path& d) { std::ofstream(d / "room12.csv") << previous; },
         {64, false},
         "",
         "room12.csv"},
        {"a full disk",
         "room12.csv",
         [&](const std::filesystem::path& d) { std::ofstream(d / "room12.csv") << previous; },
         {64, true},
         "cannot write room12.csv: the disk is full; the previous room12.csv is left as it was",
         "room12.csv"},
        {"a page on a full disk",
         "room12.html",
         [&](const std::filesystem::path& d) { std::ofstream(d / "room12.html") << previous; },
         {64, true},
         "the disk is full",
         "room12.html"},
        {"a file nobody may write",
         "room12.csv",
         [&](const std::filesystem::path& d) {
             std::ofstream(d / "room12.csv") << previous;
             // Replacing a file by rename needs permission on its folder only, so the file's own
             // read-only mode has to be respected separately.
             std::filesystem::permissions(d / "room12.csv", std::filesystem::perms::owner_read);
         },
         {},
         "cannot write room12.csv: no permission to write it",
         "room12.csv"},
        {"no such folder",
         "nosuch/room12.csv",
         [](const std::filesystem::path&) {},
         {},
         "cannot write nosuch/room12.csv: there is no folder nosuch",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimMachine sim;
        put_class(sim);
        c.plant(sim.dir());
        // The names are taken after planting, so the obstacle itself belongs to the expected list.
        const std::vector<std::string> before = names_in(sim.dir());
        const Outcome out = clavitor_in(sim.dir(), {"--export-register", c.path}, c.limits);
        // An empty message marks the case that dies by signal: it has no exit status to check,
        // only the signal's number.
        if (*c.message != '\0') {
            EXPECT_EQ(out.status, 1) << out.error;
            EXPECT_NE(out.error.find(c.message), std::string::npos) << out.error;
        } else {
            EXPECT_EQ(out.signal, SIGXFSZ);
        }
        if (!c.kept.empty()) {
            EXPECT_EQ(slurp(sim.dir() / c.kept), previous);
        }
        // Nothing new is left: no partial file, no temporary one.
        EXPECT_EQ(names_in(sim.dir()), before);
    }
    // The same export where nothing stands in its way.
    SimMachine sim;
    put_class(sim);
    // An ordinary existing file is no obstacle: it is replaced whole, which shows that the
    // refusals above come from what was planted.
    std::ofstream(sim.dir() / "room12.csv") << previous;
    const Outcome out = clavitor_in(sim.dir(), {"--export-register", "room12.csv"});
    EXPECT_EQ(out.status, 0) << out.error;
    EXPECT_EQ(sim.file("room12.csv"), register_csv(two_students(), titles()));
}

// The test times one full export, then kills thirty more at random moments. After each kill the
// page must be either the old marker text or a complete new page.
TEST(ExportRegister, AKillAtAnyMomentOfALargeExportLeavesThePreviousOneWhole) {
    // A lab-sized history: a page of some megabytes.
    SimMachine sim;
    put_class(sim);
    std::string history;
    // Every field is derived from k, so the history is the same on each run and has 6000 lines for
    // each student.
    for (int k = 0; k < 12000; ++k) {
        const std::string name = k % 2 == 0 ? "ANNA" : "BERT";
        char when[32];
        // The divisors keep every date valid, as no day passes 28. For k = 11999 the month is 1 +
        // 9 = 10, the day 1 + 299 % 28 = 20, the hour 17 and the minute 59.
        std::snprintf(when, sizeof when, "2026-%02d-%02dT%02d:%02d:00+01:00", 1 + k / 1200 % 12,
                      1 + k / 40 % 28, 8 + k % 10, k % 60);
        history += std::string(when) + "," + name + "," + std::to_string(1 + k % 48) + "," +
                   std::to_string(10 + k % 30) + "," + std::to_string(k % 7) + ",300,a,b\r\n";
    }
    sim.put_file("HISTORY.STU", history);
    const std::filesystem::path page = sim.dir() / "room12.html";
    // This undisturbed run gives the size that a complete page must have.
    ASSERT_EQ(clavitor_in(sim.dir(), {"--export-register", "room12.html"}).status, 0);
    const std::string whole = slurp(page);
    // A small page would be written too quickly for a kill to have a fair chance of landing in the
    // write.
    ASSERT_GT(whole.size(), 1000000U);
    // The short marker tells an untouched file from a rewritten one.
    std::ofstream(page, std::ios::binary | std::ios::trunc) << "the previous page";

    // How long one export takes, to kill it somewhere in it.
    const auto start = std::chrono::steady_clock::now();
    // Timing goes to another name, so the marker in room12.html stays in place for the first kill.
    ASSERT_EQ(clavitor_in(sim.dir(), {"--export-register", "other.html"}).status, 0);
    const auto took = std::chrono::steady_clock::now() - start;
    std::filesystem::remove(sim.dir() / "other.html");

    // The fixed seed repeats the same random sequence, though the delays still scale with the
    // measured time.
    std::mt19937 rng(28);
    // The file is written at the end of the run: the kills fall in its second half.
    const long long took_us = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    // If an export took 200 ms, the kills fall between 100 and 220 ms. The part beyond the full
    // time lets some runs finish first.
    std::uniform_int_distribution<long long> at(took_us / 2, took_us * 11 / 10);
    int torn = 0;
    const int kills = 30;
    for (int k = 0; k < kills; ++k) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child leaves through _exit or exec, so it never runs on into the test's own
            // code.
            if (::chdir(sim.dir().c_str()) != 0) ::_exit(120);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(CLAVITOR_BINARY, CLAVITOR_BINARY, "--export-register", "room12.html",
                    static_cast<char*>(nullptr));
            ::_exit(121);
        }
        // A child that has already finished stays a zombie until waitpid, so the kill cannot hit
        // an unrelated process that was given the same id.
        std::this_thread::sleep_for(std::chrono::microseconds(at(rng)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // A whole page differs from the first only in the time it was made.
        const std::string now = slurp(page);
        // The content cannot be compared directly because of the time in it, but the size and the
        // closing tag can: a cut page fails on at least one of them.
        if (now != "the previous page" &&
            (now.size() != whole.size() || !now.ends_with("</html>\n")))
            ++torn;
        // Putting the marker back lets each round be judged by itself, whether or not the last
        // export finished.
        std::ofstream(page, std::ios::binary | std::ios::trunc) << "the previous page";
    }
    EXPECT_EQ(torn, 0) << torn << " of " << kills << " kills left a torn page";
}

}  // namespace
}  // namespace clv
