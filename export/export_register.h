// SPDX-License-Identifier: MIT
// `clavitor --export-register [PATH] [DIR...]`: the class register for a
// spreadsheet (CSV, RFC 4180) or, for a PATH ending in .html or .htm, one self-contained
// page with the class table and a small chart of each student's speeds. A class
// with a history, a lab or several class directories get every dated result
// and a column naming the class. It only reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "classdir/history.h"
#include "classdir/menu_files.h"
#include "classdir/needs_help.h"
#include "classdir/progress.h"
#include "machine/file_system.h"
#include "machine/machine.h"

namespace clv {

// A header line, then one row per recorded slot (exercise 1-49) of each named
// student: student, slot 1-10, exercise number, exercise title, speed, errors.
// Lines end CR LF; titles are written in UTF-8.
std::string register_csv(const StudentTable& table, const ExerciseTitles& titles);

// One HTML page, no scripts and nothing outside it: the same table, and for each
// student with results an inline SVG chart of speed over the recorded slots,
// labelled with the exercise titles.
std::string register_html(const StudentTable& table, const ExerciseTitles& titles);

// What one class directory holds for the export.
struct ClassRecords {
    std::string name;  // the class directory's name
    std::string lab;   // the name of the folder that holds it (a lab's); empty at the root
    StudentTable table{};
    ExerciseTitles titles{};
    std::optional<std::vector<HistoryEntry>> history;  // none: no history file
    HelpLimits help;  // the class's needs-help limits (its OPTIONS)
};

// One result of the export.
struct ResultRow {
    std::string class_name;
    std::string student;
    int slot = 0;  // 1-10; 0 when the result is no longer among the register's ten
    int exercise = 0;
    int speed = 0;
    int errors = 0;
    std::string date;  // ISO 8601; empty for a result recorded before the history
    std::optional<int> characters;
    MissedKeys missed;        // the keys missed, as the history holds them (none: before it)
    bool in_register = true;  // the student is in the register (not deleted)
};

// Every result of a class: for each student (in register order, then the
// history's students that the register no longer holds) the register's results
// that the history lacks, undated, then the history's, each with its slot when
// it is one of the register's ten.
std::vector<ResultRow> result_rows(const ClassRecords& records);

// The CSV of the classes: the header student,slot,exercise,title,speed,errors,
// date,class,missed and one row per result; missed is the history's field of
// the keys missed (empty for none, or a result from before the history).
std::string lab_csv(const std::vector<ClassRecords>& classes);
// The page of the classes: who needs help, a summary (students, results this
// week, median speed, who has not typed for 7 days, as of `now`), the keys each
// class misses most, a table of every student in one row each, then per student a chart
// of speed over date on one scale for the whole page with the target speed,
// one of errors per 100 characters typed beside it, a keyboard shaded by the
// keys missed, and the results.
// With `help`, the page opens with a "Needs help" section listing them (none:
// "Nobody"); without, the page has no such section.
struct PageHelp {
    std::size_t class_index = 0;  // of `classes`
    std::string student;          // as the class files hold it
    std::string reason;           // plain text
};
std::string lab_html(const std::vector<ClassRecords>& classes, const LocalTime& now,
                     const std::optional<std::vector<PageHelp>>& help = std::nullopt);
// Who needs help by the class history alone, each student on the last day they
// typed: the same exercise ended below its target that day as often as the
// class's limit, or more errors per 100 characters than its limit in the last
// result (the board's idle rule needs a seat, so it is not judged here).
std::vector<PageHelp> page_help(const std::vector<ClassRecords>& classes);

// Read REPORT.STU and SUBMENU (and HISTORY.STU where there is one) of the class
// directories `dirs`, or with none of `class_dir` (of its whole lab, when it is
// part of one), and write the export to `path` (HTML when it ends in .html or
// .htm, CSV
// otherwise) or, with no path, give it back as CSV for standard output. The
// file is written whole or not at all (write_export_file). One
// class directory without history or lab is exported as register_csv and
// register_html do. An error message when a file cannot be read or written.
struct Export {
    std::string text;   // the CSV for standard output (empty when written to a path)
    std::string error;  // empty on success
    // Started where no class directory is (none named, and the current
    // directory holds no register): a wrong place rather than a failed export.
    bool outside_class_dir = false;
};
Export export_register(const std::filesystem::path& class_dir,
                       const std::optional<std::string>& path,
                       const std::vector<std::string>& dirs = {}, const LocalTime& now = {},
                       FileSystem& files = posix_files());

}  // namespace clv
