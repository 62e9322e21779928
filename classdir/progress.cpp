// SPDX-License-Identifier: MIT
// The progress file REPORT.STU: 15 entries of a name line and ten slot lines,
// read as 465 items and always written back whole.
#include "classdir/progress.h"

#include <optional>
#include <string>

#include "classdir/history.h"
#include "classdir/items.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {

// Reads the register into a table, changes it in memory and writes it back as a whole. An entry is
// one name and ten slots of three numbers, so 31 items, and 15 entries make 465. Both forms of
// update_progress parse the bytes handed to them by the disk's update, run the caller's change on
// that table and compare it with a copy taken before. record_into, delete_student and store_result
// work on the table alone, so they can serve inside such a change.
StudentTable parse_progress(std::string_view bytes) {
    ItemReader reader(bytes);
    StudentTable table{};
    for (Student& student : table) {
        student.name = reader.text();
        for (Slot& slot : student.slots) {
            slot.exercise = static_cast<int>(reader.whole());
            slot.speed = static_cast<int>(reader.whole());
            slot.errors = static_cast<int>(reader.whole());
        }
    }
    return table;
}

// The items carry no names, so their order here must stay that of parse_progress.
std::string format_progress(const StudentTable& table) {
    ItemWriter writer;
    for (const Student& student : table) {
        writer.text(student.name);
        writer.end_line();
        for (const Slot& slot : student.slots) {
            writer.number(slot.exercise);
            writer.number(slot.speed);
            writer.number(slot.errors);
            writer.end_line();
        }
    }
    return writer.bytes();
}

StudentTable read_progress(Disk& disk) {
    const std::string bytes = disk.read(progress_file);
    return parse_class_file(progress_file, [&] { return parse_progress(bytes); });
}

void write_progress(Disk& disk, const StudentTable& table) {
    disk.write(progress_file, format_progress(table));
}

StudentTable update_progress(Disk& disk, const std::function<void(StudentTable&)>& change) {
    StudentTable now{};
    disk.update(progress_file, [&](const std::string& bytes) -> std::optional<std::string> {
        now = parse_class_file(progress_file, [&] { return parse_progress(bytes); });
        const StudentTable before = now;
        change(now);
        // An unchanged table returns no contents: deleting a name that is absent, for example,
        // leaves the file alone.
        if (now == before) return std::nullopt;
        return format_progress(now);
    });
    return now;
}

StudentTable update_progress(Disk& disk, const std::function<void(StudentTable&)>& change,
                             const std::function<std::string()>& history_lines) {
    StudentTable now{};
    disk.update_with_log(progress_file, history_file, [&](const std::string& bytes) {
        now = parse_class_file(progress_file, [&] { return parse_progress(bytes); });
        const StudentTable before = now;
        change(now);
        Disk::LoggedChange next;
        // The contents are set only for a changed register, while the history lines are handed
        // over either way.
        if (now != before) next.contents = format_progress(now);
        next.log_lines = history_lines();
        return next;
    });
    return now;
}

// Entries count from 1 so that 0 can mean not found, hence the n - 1 at each index. The first
// match wins, and an empty name matches the first entry whose name is empty.
int find_student(const StudentTable& table, std::string_view name) {
    for (int n = 1; n <= student_count; ++n) {
        if (table[static_cast<std::size_t>(n - 1)].name == name) return n;
    }
    return 0;
}

int first_free_entry(const StudentTable& table) {
    for (int n = 1; n <= student_count; ++n) {
        // A name of one character counts as free too, and record_into will overwrite it.
        if (table[static_cast<std::size_t>(n - 1)].name.size() < 2) return n;
    }
    return 0;
}

bool delete_student(StudentTable& table, std::string_view name) {
    const int k = find_student(table, name);
    if (k == 0) return false;
    // Deleting entry 3 moves entries 4 to 15 into 3 to 14. For entry 15 the loop does not run, and
    // only the clearing below applies.
    for (std::size_t j = static_cast<std::size_t>(k - 1); j + 1 < table.size(); ++j)
        table[j] = table[j + 1];
    table.back() = Student{};
    return true;
}

int record_into(StudentTable& table, const std::vector<std::string>& new_names,
                std::string_view name, Slot result) {
    // Needed because new names may take the last free entries before `name` is placed. With one
    // entry free, new name ANNA and a result for BEN, ANNA fills it, BEN gets 0, and this copy
    // takes ANNA out again.
    const StudentTable before = table;
    auto place = [&](std::string_view n) {
        int entry = find_student(table, n);
        if (entry == 0) {
            entry = first_free_entry(table);
            // The new student takes the entry with its slots as they are.
            if (entry != 0) table[static_cast<std::size_t>(entry - 1)].name = std::string(n);
        }
        return entry;
    };
    // The search in `place` keeps a name already registered, or listed twice, from taking a second
    // entry. A new name that finds no room is passed over without failing the call.
    for (const std::string& n : new_names) place(n);
    const int entry = place(name);
    if (entry == 0) {
        table = before;
        return 0;
    }
    store_result(table, entry, result);
    return entry;
}

void store_result(StudentTable& table, int student, Slot result) {
    // Checked before the subtraction below, where 0 would wrap to a huge index.
    if (student < 1 || student > student_count) {
        throw Failure(fail::illegal_call, "no student entry " + std::to_string(student));
    }
    auto& slots = table[static_cast<std::size_t>(student - 1)].slots;
    std::size_t j = 0;
    while (j < slots.size() && slots[j].exercise != 0) ++j;
    // With exercises 1 to 10 in the slots, a result for 11 leaves 2 to 11, the newest last.
    if (j == slots.size()) {
        // All ten used: the oldest goes, the others move up and keep their order.
        for (std::size_t k = 0; k + 1 < slots.size(); ++k) slots[k] = slots[k + 1];
        j = slots.size() - 1;
    }
    slots[j] = result;
}

}  // namespace clv
