// `clavitor --export-register [PATH]`: the class register for a spreadsheet (CSV,
// RFC 4180) or, for a PATH ending in .html, one self-contained page with the
// class table and a small chart of each student's speeds. It only reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/menu_files.h"
#include "common/progress.h"

namespace clv {

// A header line, then one row per recorded slot (exercise 1-49) of each named
// student: student, slot 1-10, exercise number, exercise title, speed, errors.
// Lines end CR LF; titles are written in UTF-8.
std::string register_csv(const StudentTable& table, const ExerciseTitles& titles);

// One HTML page, no scripts and nothing outside it: the same table, and for each
// student with results an inline SVG chart of speed over the recorded slots,
// labelled with the exercise titles.
std::string register_html(const StudentTable& table, const ExerciseTitles& titles);

// Read REPORT.STU and SUBMENU in `class_dir` and write the export to `path`
// (HTML when it ends in .html, CSV otherwise) or, with no path, give it back as
// CSV for standard output. An error message when a file cannot be read or written.
struct Export {
    std::string text;   // the CSV for standard output (empty when written to a path)
    std::string error;  // empty on success
};
Export export_register(const std::filesystem::path& class_dir,
                       const std::optional<std::string>& path);

}  // namespace clv
