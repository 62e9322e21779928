// SPDX-License-Identifier: MIT
// A process that rewrites the register (adding to the class history with it) and
// the settings in a loop is killed with SIGKILL at random moments: each time,
// both files parse and hold the content before or after the write under way,
// the history holds whole lines only, one a result, besides at most a torn tail
// that the next addition cuts off, and no temporary file outlives the next use
// of the class directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "classdir/history.h"
#include "classdir/progress.h"
#include "classdir/settings.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "sim/sim_files.h"
#include "sim/sim_machine.h"
#include "tests/reliability/class_dir.h"

namespace clv::reliability {
namespace {

struct Report {
    int file = 0;  // 0 REPORT.STU, 1 CONTROLS
    int version = 0;
};

int progress_version(const StudentTable& t) { return t[0].slots[0].speed; }
int settings_version(const Settings& s) { return static_cast<int>(s.spare_setting); }

// The child: each update adds one to the version it finds, then says so.
[[noreturn]] void rewrite_forever(const std::filesystem::path& dir, bool unnamed, int out) {
    SimFiles files;
    files.set_unnamed_temps(unnamed);
    Disk disk(dir, files);
    for (;;) {
        Report r{0, 0};
        try {
            int version = 0;
            r.version = progress_version(update_progress(
                disk, [&](StudentTable& t) { version = t[0].slots[0].speed += 1; },
                [&] {
                    return format_history_line({"2026-03-02T10:00:00+00:00", "ANNA", 1, version, 0,
                                                std::nullopt, "anna", "seat"});
                }));
            (void)::write(out, &r, sizeof r);
            r = {1, settings_version(
                        update_settings(disk, [](Settings& s) { s.spare_setting += 1; }))};
            (void)::write(out, &r, sizeof r);
        } catch (const Failure&) {
            ::_exit(3);
        }
    }
}

struct Figures {
    int kills = 0;
    int caught_mid_write = 0;  // a temporary file was there right after the kill
    int found_new = 0;         // a file held the write under way, completed
    int left_after_read = 0;   // temporary files still there after the next read
    int torn_history = 0;      // the history ended in part of a line right after the kill
    int history_ahead = 0;     // the history had the result the register did not
};

// What the history holds after a kill: whole lines from `checked` on, each one
// result, their versions going up by one (or repeating one whose register
// write the kill stopped); the register holds `version`.
void check_history(const std::filesystem::path& dir, std::size_t& checked, int& last, int version,
                   int kill, Figures& fig) {
    std::ifstream in(dir / history_file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(checked));
    const std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t whole_end = tail.rfind('\n') + 1;  // 0 when there is none
    const std::string whole = tail.substr(0, whole_end);
    const std::vector<HistoryEntry> lines = parse_history(whole);
    ASSERT_EQ(static_cast<std::size_t>(std::count(whole.begin(), whole.end(), '\n')), lines.size())
        << "kill " << kill << ": a line that is not whole";
    for (const HistoryEntry& e : lines) {
        ASSERT_TRUE(e.speed == last + 1 || e.speed == last)
            << "kill " << kill << ": version " << e.speed << " after " << last;
        last = e.speed;
    }
    ASSERT_TRUE(last == version || last == version + 1)
        << "kill " << kill << ": history at " << last << ", register at " << version;
    if (last == version + 1) ++fig.history_ahead;
    if (whole_end != tail.size()) ++fig.torn_history;
    checked += whole_end;
}

// `in_place`: a guarded class, whose files are rewritten in place through its journal.
void crash_loop(bool unnamed, int kills, Figures& fig, bool in_place = false) {
    ClassDir dir;
    if (in_place) std::ofstream(dir.path() / journal_file_name).flush();
    {
        Disk setup(dir.path());
        StudentTable t{};
        t[0].name = "ANNA";
        t[0].slots[0] = {1, 0, 0};
        write_progress(setup, t);
        write_settings(setup, Settings{});
    }
    std::array<int, 2> known{0, 0};
    std::size_t history_checked = 0;
    int history_last = 0;
    std::mt19937 rng(in_place ? 3 : unnamed ? 1 : 2);
    struct stat first {};
    ::stat((dir.path() / progress_file).c_str(), &first);
    std::uniform_int_distribution<int> delay_us(0, 1000);

    for (int k = 0; k < kills; ++k) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            rewrite_forever(dir.path(), unnamed, fds[1]);
        }
        ::close(fds[1]);
        Report r;
        // Once the child is under way, a random moment.
        bool started = ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "the child failed before its first write, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        std::array<int, 2> last = known;
        last[static_cast<std::size_t>(r.file)] = r.version;
        while (::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r))
            last[static_cast<std::size_t>(r.file)] = r.version;
        ::close(fds[0]);

        ++fig.kills;
        if (!dir.temporary_files().empty()) ++fig.caught_mid_write;
        if (in_place && std::filesystem::file_size(dir.path() / journal_file_name) > 0)
            ++fig.caught_mid_write;

        // What the next program finds: whole files, old or new.
        Disk disk(dir.path());
        const std::string report = disk.read(progress_file);
        const std::string controls = disk.read(settings_file);
        StudentTable t{};
        Settings s;
        ASSERT_EQ(failure_code_of([&] { t = parse_progress(report); }), 0) << "kill " << k;
        ASSERT_EQ(failure_code_of([&] { s = parse_settings(controls); }), 0) << "kill " << k;
        EXPECT_EQ(format_progress(t), report) << "kill " << k;
        EXPECT_EQ(format_settings(s), controls) << "kill " << k;
        const std::array<int, 2> found{progress_version(t), settings_version(s)};
        for (std::size_t f = 0; f < 2; ++f) {
            ASSERT_TRUE(found[f] == last[f] || found[f] == last[f] + 1)
                << "kill " << k << ", file " << f << ": found " << found[f] << " after " << last[f]
                << " was written";
            if (found[f] == last[f] + 1) ++fig.found_new;
            known[f] = found[f];
        }
        check_history(dir.path(), history_checked, history_last, found[0], k, fig);
        if (::testing::Test::HasFatalFailure()) return;
        if (in_place) {
            // The same file all along, and the write the kill stopped undone.
            struct stat now {};
            ::stat((dir.path() / progress_file).c_str(), &now);
            ASSERT_EQ(now.st_ino, first.st_ino) << "kill " << k;
            Disk(dir.path()).write("SCRATCH", "x");
            ASSERT_EQ(std::filesystem::file_size(dir.path() / journal_file_name), 0u)
                << "kill " << k;
        }
        fig.left_after_read += static_cast<int>(dir.temporary_files().size());
        ASSERT_EQ(dir.temporary_files(), std::vector<std::string>{}) << "kill " << k;
    }
}

TEST(Crash, KilledWritesLeaveWholeFilesAndNoTemporaryFiles) {
    // Unnamed temporary files where the file system has them, named ones where not.
    Figures unnamed, named;
    crash_loop(true, 500, unnamed);
    crash_loop(false, 500, named);
    std::cout << "crash: " << unnamed.kills + named.kills
              << " kills; unnamed temporaries: " << unnamed.caught_mid_write
              << " caught between naming and rename, " << unnamed.found_new
              << " found the write under way complete; named temporaries: "
              << named.caught_mid_write << " caught mid-write, " << named.found_new
              << " found complete; temporary files left after the next read: "
              << unnamed.left_after_read + named.left_after_read
              << "; history: " << unnamed.torn_history + named.torn_history
              << " torn tails cut off by the next addition, "
              << unnamed.history_ahead + named.history_ahead
              << " kills between the history's line and the register's write\n";
    EXPECT_EQ(unnamed.kills + named.kills, 1000);
    // The kills did land inside writes, or the test would show nothing.
    EXPECT_GT(named.caught_mid_write, 0);
}

TEST(Crash, KilledWritesInAGuardedClassLeaveWholeFilesThatStayTheSameFiles) {
    Figures guarded;
    crash_loop(true, 500, guarded, true);
    std::cout << "crash, guarded class: " << guarded.kills << " kills; " << guarded.caught_mid_write
              << " caught with the journal full, " << guarded.found_new
              << " found the write under way complete; history: " << guarded.torn_history
              << " torn tails, " << guarded.history_ahead << " lines ahead of the register\n";
    EXPECT_EQ(guarded.kills, 500);
    EXPECT_GT(guarded.caught_mid_write, 0);
}

}  // namespace
}  // namespace clv::reliability
