// SPDX-License-Identifier: MIT
// The progress file REPORT.STU: the class register of 15 students with the
// results of their last ten recorded exercises.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace clv {

class Disk;

struct Slot {
    int exercise = 0;  // 1-49; 0 = empty
    int speed = 0;
    int errors = 0;
    bool operator==(const Slot&) const = default;
};

struct Student {
    std::string name;  // 2-12 capitals; empty = free entry
    std::array<Slot, 10> slots{};
    bool operator==(const Student&) const = default;
};

inline constexpr int student_count = 15;
inline constexpr int slot_count = 10;
// Entry i of the register is students[i - 1].
using StudentTable = std::array<Student, student_count>;

inline constexpr const char* progress_file = "REPORT.STU";

// 465 items; fewer is failure 62. Names without quotes are read too.
StudentTable parse_progress(std::string_view bytes);
// Exactly 15 entries of 11 lines, CR LF.
std::string format_progress(const StudentTable& table);
// A read under the shared class lock.
StudentTable read_progress(Disk& disk);
// Replaces the whole register with `table`. Only for a program that is the
// register's one user; a change made while others may be running goes through
// update_progress.
void write_progress(Disk& disk, const StudentTable& table);

// Every change of the register goes through here, because several runs of the
// suite may share one class directory. It takes the class lock exclusively,
// reads REPORT.STU as it is now, lets `change` apply this program's change to
// that table (and only its change: this student's slots, a new name into the
// first entry free now, the deletion of one name), writes the table atomically
// if `change` altered it, and unlocks. It gives back the table as it now is on
// disk, which the caller should take as its own copy. `change` runs once, under
// the lock: it must not touch the disk or wait for the student. A failure
// (53, 61, 62, 70, 71, 75) leaves the file as it was, so the caller can retry
// the whole update.
//
//     bool gone = false;
//     table = update_progress(disk, [&](StudentTable& t) { gone = delete_student(t, name); });
StudentTable update_progress(Disk& disk, const std::function<void(StudentTable&)>& change);
// The same for a change that records results: `history_lines`, called under
// the lock once `change` has run, gives the lines (format_history_line) to add
// to the class history, HISTORY.STU, in the same locked update, or none. The
// register and the history change together: a failure leaves both as they
// were, so the caller can retry and the result is kept once.
StudentTable update_progress(Disk& disk, const std::function<void(StudentTable&)>& change,
                             const std::function<std::string()>& history_lines);

// The entry (1-15) holding exactly `name`, or 0.
int find_student(const StudentTable& table, std::string_view name);
// The first entry whose name is shorter than 2 characters, or 0 when all are used.
int first_free_entry(const StudentTable& table);
// Remove `name`: the later entries move up and entry 15 becomes free (an empty
// name, all figures 0). Whether the name was there.
bool delete_student(StudentTable& table, std::string_view name);
// DRILLS' recording of one result into the register as it is on disk now: the
// names this run registered and has not written yet (`new_names`, in the order
// they were registered) that the register lacks go into the first free entries;
// then `result` goes into the slots of `name`, itself placed in the first free
// entry when it is missing. The entry of `name` afterwards, or 0 when no entry
// was free for it (the table is then as it was).
int record_into(StudentTable& table, const std::vector<std::string>& new_names,
                std::string_view name, Slot result);

// Store a result for entry `student` (1-15): the first empty slot, or drop the
// oldest when all ten are used. Writes nothing; the caller writes the file.
void store_result(StudentTable& table, int student, Slot result);

}  // namespace clv
