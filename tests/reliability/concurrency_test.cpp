// SPDX-License-Identifier: MIT
// Many runs of the suite on one class directory at once: fifteen students
// register and record at the same moment, a sixteenth finds the register full,
// and the instructor deletes a student while the others go on recording. The
// class history gets every result exactly once, dated.
// Each student is a process of its own, recording as DRILLS does: the register
// read at start, the student registered in that copy, each result merged into
// the register as it is on disk at that moment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "classdir/history.h"
#include "classdir/progress.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "tests/reliability/class_dir.h"

namespace clv::reliability {
namespace {

const std::vector<std::string> students = {"ANNA",  "BERT",  "CARL", "DORA", "EMIL",
                                           "FRIDA", "GRETA", "HANS", "IDA",  "JONAS",
                                           "KARL",  "LENA",  "MAX",  "NINA", "OTTO"};

constexpr int exit_disk_full = 2;
constexpr int exit_failure = 3;

// The write ends of the gates: a child closes them all at once, so a gate
// opens when the parent alone closes its end.
std::vector<int>& gate_writers() {
    static std::vector<int> writers;
    return writers;
}

// A gate the children wait at until the parent closes it.
struct Gate {
    int fds[2] = {-1, -1};
    Gate() {
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        gate_writers().push_back(fds[1]);
    }
    void wait() const {
        char c;
        while (::read(fds[0], &c, 1) > 0) {
        }
    }
    void open() {
        if (fds[1] < 0) return;
        std::erase(gate_writers(), fds[1]);
        ::close(fds[1]);
        fds[1] = -1;
    }
    ~Gate() {
        open();
        ::close(fds[0]);
    }
};

pid_t spawn(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // A note to a reader that has gone is no reason to stop recording.
        ::signal(SIGPIPE, SIG_IGN);
        for (int fd : gate_writers()) ::close(fd);
        int code = exit_failure;
        try {
            code = body();
        } catch (const Failure&) {
        }
        ::_exit(code);
    }
    return pid;
}

int exit_code(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Slot result_of(std::size_t student, int k) {
    return Slot{k, static_cast<int>(100 * student) + k, k % 4};
}

// DRILLS' run for one student: records results first..last (exercise numbers),
// writing one byte to `said` after the first.
int record_run(const std::filesystem::path& dir, const Gate& start, std::size_t student, int first,
               int last, int said) {
    start.wait();
    Disk disk(dir);
    const std::string& name = students[student];
    StudentTable mine = read_progress(disk);
    std::vector<std::string> new_names;
    if (find_student(mine, name) == 0) {
        const int free = first_free_entry(mine);
        if (free == 0) return exit_disk_full;
        mine[static_cast<std::size_t>(free - 1)].name = name;
        new_names.push_back(name);
    }
    const Seat seat{"student", "seat-" + std::to_string(student)};
    for (int k = first; k <= last; ++k) {
        int entry = 0;
        const Slot result = result_of(student, k);
        mine = update_progress(
            disk, [&](StudentTable& t) { entry = record_into(t, new_names, name, result); },
            [&] {
                if (entry == 0) return std::string();
                return format_history_line({"2026-03-02T10:" + std::to_string(10 + k) + ":00+01:00",
                                            name, result.exercise, result.speed, result.errors,
                                            std::nullopt, seat.login, seat.host});
            });
        if (entry == 0) return exit_disk_full;
        new_names.clear();
        if (k == first && said >= 0) (void)::write(said, "r", 1);
    }
    return 0;
}

// The history holds results first..first+9 of each of `who` exactly once, dated.
void expect_history(Disk& disk, const std::vector<std::size_t>& who, int first) {
    const std::string bytes = disk.read_log(history_file).value_or("");
    const std::vector<HistoryEntry> lines = parse_history(bytes);
    EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')), lines.size());
    EXPECT_EQ(lines.size(), who.size() * slot_count);
    for (std::size_t student : who) {
        std::vector<Slot> found;
        for (const HistoryEntry& e : lines) {
            if (e.student != students[student]) continue;
            found.push_back(Slot{e.exercise, e.speed, e.errors});
            EXPECT_TRUE(utc_seconds(e.when)) << e.when;
        }
        std::vector<Slot> expected;
        expected.reserve(slot_count);
        for (int j = 0; j < slot_count; ++j) expected.push_back(result_of(student, first + j));
        EXPECT_EQ(found, expected) << students[student];
    }
}

void expect_results(const StudentTable& t, std::size_t student, int first) {
    const int entry = find_student(t, students[student]);
    ASSERT_NE(entry, 0) << students[student];
    for (int j = 0; j < slot_count; ++j) {
        EXPECT_EQ(t[static_cast<std::size_t>(entry - 1)].slots[static_cast<std::size_t>(j)],
                  result_of(student, first + j))
            << students[student] << " slot " << j + 1;
    }
}

TEST(Concurrency, FifteenStudentsAtOnceTheSixteenthFindsTheRegisterFull) {
    ClassDir dir;
    Disk disk(dir.path());
    write_progress(disk, StudentTable{});

    Gate start, sixteenth;
    int registered[2];
    ASSERT_EQ(::pipe2(registered, O_CLOEXEC), 0);
    std::vector<pid_t> runs;
    for (std::size_t i = 0; i < students.size(); ++i) {
        runs.push_back(
            spawn([&, i] { return record_run(dir.path(), start, i, 1, 10, registered[1]); }));
    }
    // PAUL read the register when it was empty and registered in his copy; he
    // records once all fifteen have taken their entries, while they record on.
    pid_t paul = spawn([&] {
        ::close(registered[1]);
        start.wait();
        Disk d(dir.path());
        read_progress(d);  // at his start, as DRILLS reads it
        sixteenth.wait();
        int entry = 0;
        update_progress(
            d,
            [&](StudentTable& t) {
                entry = record_into(t, {"PAUL"}, "PAUL", Slot{1, 10, 0});
            },
            [&] {
                return entry == 0 ? std::string()
                                  : format_history_line({"2026-03-02T11:00:00+01:00", "PAUL", 1, 10,
                                                         0, std::nullopt, "", ""});
            });
        return entry == 0 ? exit_disk_full : 0;
    });
    ::close(registered[1]);
    start.open();
    char c;
    for (std::size_t i = 0; i < students.size(); ++i) ASSERT_EQ(::read(registered[0], &c, 1), 1);
    sixteenth.open();
    ::close(registered[0]);

    EXPECT_EQ(exit_code(paul), exit_disk_full);
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(exit_code(runs[i]), 0) << students[i];

    const StudentTable t = read_progress(disk);
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < students.size(); ++i) {
        expect_results(t, i, 1);
        all.push_back(i);
    }
    EXPECT_EQ(find_student(t, "PAUL"), 0);
    expect_history(disk, all, 1);
    EXPECT_EQ(dir.temporary_files(), std::vector<std::string>{});
}

TEST(Concurrency, ADeleteWhileOthersRecordLeavesTheirResultsWhole) {
    ClassDir dir;
    Disk disk(dir.path());
    StudentTable full{};
    for (std::size_t i = 0; i < students.size(); ++i) {
        full[i].name = students[i];
        for (int j = 0; j < slot_count; ++j)
            full[i].slots[static_cast<std::size_t>(j)] = result_of(i, j + 1);
    }
    write_progress(disk, full);

    // GRETA (entry 7) is deleted while the others, several after her, record.
    const std::size_t deleted = 6;
    Gate start;
    int recorded[2];
    ASSERT_EQ(::pipe2(recorded, O_CLOEXEC), 0);
    std::vector<std::pair<std::size_t, pid_t>> runs;
    for (std::size_t i = 0; i < students.size(); ++i) {
        if (i == deleted) continue;
        runs.emplace_back(
            i, spawn([&, i] { return record_run(dir.path(), start, i, 11, 20, recorded[1]); }));
    }
    pid_t quorb = spawn([&] {
        start.wait();
        // Once a few have recorded, so the delete falls among the writes.
        char b;
        for (int n = 0; n < 3; ++n)
            if (::read(recorded[0], &b, 1) != 1) return exit_failure;
        Disk d(dir.path());
        bool gone = false;
        update_progress(d, [&](StudentTable& t) { gone = delete_student(t, students[deleted]); });
        return gone ? 0 : exit_failure;
    });
    ::close(recorded[1]);
    ::close(recorded[0]);
    start.open();

    EXPECT_EQ(exit_code(quorb), 0);
    for (auto [i, pid] : runs) EXPECT_EQ(exit_code(pid), 0) << students[i];

    const StudentTable t = read_progress(disk);
    EXPECT_EQ(find_student(t, students[deleted]), 0);
    EXPECT_EQ(t[14], Student{});
    std::vector<std::size_t> recorded_by;
    for (auto [i, pid] : runs) {
        expect_results(t, i, 11);
        recorded_by.push_back(i);
    }
    expect_history(disk, recorded_by, 11);
    // The others keep their order, closed up over the deleted entry.
    for (std::size_t i = 0, entry = 0; i < students.size(); ++i) {
        if (i == deleted) continue;
        EXPECT_EQ(t[entry++].name, students[i]);
    }
}

}  // namespace
}  // namespace clv::reliability
