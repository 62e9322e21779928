// The progress file REPORT.STU: the class register of 15 students with the
// results of their last ten recorded exercises.
#pragma once

#include <array>
#include <string>
#include <string_view>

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
StudentTable read_progress(Disk& disk);
void write_progress(Disk& disk, const StudentTable& table);

// Store a result for entry `student` (1-15): the first empty slot, or drop the
// oldest when all ten are used. Writes nothing; the caller writes the file.
void store_result(StudentTable& table, int student, Slot result);

}  // namespace clv
