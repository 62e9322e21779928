// SPDX-License-Identifier: MIT
// The seat's presence file: its format read back and what is none refused, the
// rule of a seat gone, and the seat's own file on the simulated machine:
// written only where the SEATS folder is, only when it changes, at most once a
// minute while typing, gone at the end, and a seat that cannot write it goes on.
#include "classdir/presence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "machine/failure.h"
#include "machine/seat_folder.h"
#include "sim/sim_files.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

Presence typing() {
    Presence p;
    p.student = "ANNA";
    p.program = "DRILLS";
    p.exercise = 9;
    p.line = 17;
    p.lines = 24;
    p.speed = 18;
    p.errors = 2;
    p.recent_errors = 3;
    p.recent_characters = 60;
    p.started = "2026-03-02T10:15:00+01:00";
    p.last_key = "2026-03-02T10:20:00+01:00";
    p.login = "anna";
    p.host = "10.0.4.17";
    p.node = "lab-pc-07";
    p.pid = 4711;
    return p;
}

std::string file_of(const SimMachine& sim, const std::string& name) {
    std::ifstream in(sim.dir() / seats_folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Presence, TheFileReadsBackAndWhatIsNoneIsRefused) {
    const Presence p = typing();
    const std::string text = format_presence(p);
    EXPECT_EQ(text.substr(0, 40), "clavitor-seat\r\nstudent=ANNA\r\nprogram=DRI");
    EXPECT_EQ(parse_presence(text), p);
    Presence idle;  // nothing known but the program
    idle.program = "HELLO";
    EXPECT_EQ(parse_presence(format_presence(idle)), idle);
    // A control character given never reaches the file.
    Presence odd = p;
    odd.host = "pc\x1b[2J7";
    EXPECT_EQ(parse_presence(format_presence(odd))->host, "pc[2J7");

    const std::string bad[] = {
        "",
        "student=ANNA\r\n",                           // no mark
        "clavitor-seat\r\nline=x\r\n",                // a number that is none
        "clavitor-seat\r\npid=-4\r\n",                // below 0
        "clavitor-seat\r\nstudent=A\x1b[31mB\r\n",    // a control sequence
        "clavitor-seat\r\nno equals sign\r\n",        // no name=value
        "clavitor-seat\r\n" + std::string(300, 'x'),  // a line over 255
        "clavitor-seat\r\n" + std::string(5000, '\n'),
        std::string("\x7f"
                    "ELF\x02\x01\x01\0\0",
                    9),
    };
    for (const std::string& b : bad) EXPECT_EQ(parse_presence(b), std::nullopt) << b.substr(0, 30);
}

TEST(Presence, ASeatIsGoneWhenItsProcessEndedOrOnAnotherMachineItsFileIsOld) {
    Presence p = typing();
    struct Case {
        const char* node;
        bool running;
        long long age_s;
        bool gone;
    } cases[] = {
        {"lab-pc-07", true, 99999, false},  // this machine: the process says
        {"lab-pc-07", false, 0, true},
        {"server", true, presence_stale_after_s, false},  // another machine: the age
        {"server", false, presence_stale_after_s + 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(presence_gone(p, c.node, c.running, c.age_s), c.gone) << c.node << c.age_s;
    EXPECT_EQ(presence_file_name(Seat{"anna", "h", "lab pc/07", 4711}), "lab_pc_07.4711");
    EXPECT_EQ(presence_file_name(Seat{"anna", "h", "", 12}), "seat.12");
}

struct SeatFixture : ::testing::Test {
    SimMachine sim;
    SeatPresence presence{sim.machine()};
    std::string name = presence_file_name(Seat{"anna", "pc7", "node7", ::getpid()});
    SeatFixture() { sim.set_seat(Seat{"anna", "pc7", "node7", ::getpid()}); }
    bool has_seat_file() const { return std::filesystem::exists(sim.dir() / seats_folder / name); }
};

TEST_F(SeatFixture, NoFolderNoFileAndTheSeatGoesOn) {
    presence.begin("DRILLS");
    EXPECT_FALSE(std::filesystem::exists(sim.dir() / seats_folder));
    EXPECT_EQ(presence.last_error(), ENOENT);
    // A link in the folder's place is not followed.
    std::filesystem::create_directory(sim.dir() / "elsewhere");
    std::filesystem::create_directory_symlink(sim.dir() / "elsewhere", sim.dir() / seats_folder);
    presence.change([](Presence& p) { p.student = "ANNA"; });
    EXPECT_TRUE(std::filesystem::is_empty(sim.dir() / "elsewhere"));
    presence.end();
}

TEST_F(SeatFixture, WrittenWhenItChangesAtMostOnceAMinuteTypingAndGoneAtTheEnd) {
    ASSERT_EQ(SeatFolder(sim.dir(), seats_folder).make(), std::nullopt);
    presence.begin("DRILLS");
    ASSERT_TRUE(has_seat_file());
    EXPECT_EQ(parse_presence(file_of(sim, name))->program, "DRILLS");
    EXPECT_EQ(parse_presence(file_of(sim, name))->pid, ::getpid());
    presence.change([](Presence& p) { p.student = "ANNA"; });
    EXPECT_EQ(parse_presence(file_of(sim, name))->student, "ANNA");

    // The same presence again writes nothing: the file is not replaced.
    struct stat before {};
    ::stat((sim.dir() / seats_folder / name).c_str(), &before);
    presence.change([](Presence& p) { p.student = "ANNA"; });
    struct stat after {};
    ::stat((sim.dir() / seats_folder / name).c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);

    // Keys: the first writes its minute, those within the minute nothing.
    sim.set_time_of_day(10, 20, 30);
    presence.key_typed();
    EXPECT_EQ(parse_presence(file_of(sim, name))->last_key.substr(11, 8), "10:20:00");
    sim.set_time_of_day(10, 21, 10);
    presence.key_typed();
    EXPECT_EQ(parse_presence(file_of(sim, name))->last_key.substr(11, 8), "10:20:00");

    presence.end();
    EXPECT_FALSE(has_seat_file());
    EXPECT_TRUE(std::filesystem::is_empty(sim.dir() / seats_folder));  // no temporary left
}

TEST_F(SeatFixture, AFullDiskLeavesTheFileBeforeAndTheSeatGoesOn) {
    ASSERT_EQ(SeatFolder(sim.dir(), seats_folder).make(), std::nullopt);
    presence.begin("DRILLS");
    const std::string written = file_of(sim, name);
    sim.files().inject_fault(DiskOp::Write, name, fail::disk_full, 1, WriteStep::Data);
    presence.change([](Presence& p) { p.student = "ANNA"; });
    EXPECT_EQ(presence.last_error(), ENOSPC);
    EXPECT_EQ(file_of(sim, name), written);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sim.dir() / seats_folder), {}), 1);
    // The next change writes it.
    presence.change([](Presence& p) { p.line = 3; });
    EXPECT_EQ(parse_presence(file_of(sim, name))->student, "ANNA");
}

TEST_F(SeatFixture, ANewSeatRemovesTheFilesOfThisMachinesSeatsThatAreGone) {
    const SeatFolder seats(sim.dir(), seats_folder);
    ASSERT_EQ(seats.make(), std::nullopt);
    Presence dead = typing();
    dead.node = "node7";
    dead.pid = 999999999;  // no such process
    Presence alive = dead;
    alive.pid = ::getppid();
    Presence elsewhere = dead;
    elsewhere.node = "other";
    ASSERT_EQ(seats.write("node7.999999999", format_presence(dead)), 0);
    ASSERT_EQ(seats.write("node7.1", format_presence(alive)), 0);
    ASSERT_EQ(seats.write("other.999999999", format_presence(elsewhere)), 0);
    presence.begin("DRILLS");
    std::vector<std::string> left;
    for (const auto& e : seats.list()) left.push_back(e.name);
    EXPECT_EQ(left, (std::vector<std::string>{"node7.1", name, "other.999999999"}));
}

}  // namespace
}  // namespace clv
