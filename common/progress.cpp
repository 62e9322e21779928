// The progress file REPORT.STU: 15 entries of a name line and ten slot lines,
// read as 465 items and always written back whole.
#include "common/progress.h"

#include <string>

#include "common/disk.h"
#include "common/failure.h"
#include "common/items.h"

namespace clv {

// Converts the class register between its file text and a table, and makes the changes programs
// need in it. Reading takes 31 items for each student, a name and ten slots of three numbers, and
// writing puts them out in the same order. The two updates read, change and write within one disk
// call. The editing functions below them touch only the table they are given, so they can run
// inside an update's callback.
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

StudentTable read_progress(Disk& disk) { return parse_progress(disk.read(progress_file)); }

void write_progress(Disk& disk, const StudentTable& table) {
    disk.write(progress_file, format_progress(table));
}

void store_result(StudentTable& table, int student, Slot result) {
    // Entry 0, which the searches give for "not found", is refused here before it can become an
    // index.
    if (student < 1 || student > student_count) {
        throw Failure(fail::illegal_call, "no student entry " + std::to_string(student));
    }
    auto& slots = table[static_cast<std::size_t>(student - 1)].slots;
    // The search stops at the first slot with exercise 0. With three used, j ends at 3; with ten
    // used it ends at 10, slots 1 to 9 move to 0 to 8, and the result goes into 9.
    std::size_t j = 0;
    while (j < slots.size() && slots[j].exercise != 0) ++j;
    if (j == slots.size()) {
        // All ten used: the oldest goes, the others move up and keep their order.
        for (std::size_t k = 0; k + 1 < slots.size(); ++k) slots[k] = slots[k + 1];
        j = slots.size() - 1;
    }
    slots[j] = result;
}

}  // namespace clv
