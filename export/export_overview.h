// SPDX-License-Identifier: MIT
// The top of the lab page, what an instructor reads first: who needs help, the
// keys each class misses most, and every student in one row of a table that
// leads to their charts further down. Only the export's own files include this.
#pragma once

#include <string>
#include <vector>

#include "export/export_register.h"

namespace clv {

// One student of the page and what its parts show of them.
struct PageStudent {
    std::size_t class_index = 0;
    std::string name;  // as the class files hold it
    bool in_register = true;
    std::vector<const ResultRow*> rows;  // the student's results, oldest first
    // The keys missed in every result of the history, practice drills too.
    MissedKeys missed;
    std::string anchor;  // the id of the student's section: s1, s2, ...
};

// The students of the classes in page order: in each class, those with
// results in the order of `rows_by_class` (result_rows of each class), then
// the register's others.
std::vector<PageStudent> page_students(const std::vector<ClassRecords>& classes,
                                       const std::vector<std::vector<ResultRow>>& rows_by_class);

// "Needs help": each student of `help` with their class (when the page has
// several), a link to their section and the reason; "Nobody" when it is empty.
std::string needs_help_section(const std::vector<PageHelp>& help,
                               const std::vector<PageStudent>& students,
                               const std::vector<ClassRecords>& classes);

// The keys each class misses most (the first ten), a keyboard picture of them.
std::string class_keys_section(const std::vector<PageStudent>& students,
                               const std::vector<ClassRecords>& classes);

// One row a student: name (a link to their section), class, exercises done,
// last and best speed, errors per 100 characters, the keys missed most and a
// trend line of the last 20 speeds on the page's speed scale.
std::string students_table(const std::vector<PageStudent>& students,
                           const std::vector<ClassRecords>& classes, int speed_top);

}  // namespace clv
