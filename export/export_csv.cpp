// SPDX-License-Identifier: MIT
// The register export as CSV (RFC 4180) for a spreadsheet. No text field can
// start a formula there, and none carries a control byte to a terminal.
#include <string_view>

#include "classdir/history.h"
#include "export/export_text.h"

namespace clv {

namespace {

std::string csv_quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// A text field: one a spreadsheet would take for a formula (=, +, -, @, a tab
// or a carriage return first) gets an apostrophe before it, which shows it as
// text; quoted when it holds a comma, a quote or a line break. Numbers are
// written as they are: a whole number, even a negative one, is no formula.
std::string csv_text(const std::string& text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return csv_quoted("'" + text);
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    return csv_quoted(text);
}

}  // namespace

std::string register_csv(const StudentTable& table, const ExerciseTitles& titles) {
    std::string csv = "student,slot,exercise,title,speed,errors\r\n";
    for (const Row& r : recorded_rows(table)) {
        csv += csv_text(shown_text(r.student->name)) + "," + std::to_string(r.slot) + "," +
               std::to_string(r.result->exercise) + "," +
               csv_text(title_of(titles, r.result->exercise)) + "," +
               std::to_string(r.result->speed) + "," + std::to_string(r.result->errors) + "\r\n";
    }
    return csv;
}

std::string lab_csv(const std::vector<ClassRecords>& classes) {
    std::string csv = "student,slot,exercise,title,speed,errors,date,class,missed\r\n";
    for (const ClassRecords& c : classes) {
        for (const ResultRow& r : result_rows(c)) {
            csv += csv_text(shown_text(r.student)) + "," +
                   (r.slot == 0 ? "" : std::to_string(r.slot)) + "," + std::to_string(r.exercise) +
                   "," + csv_text(title_of(c.titles, r.exercise)) + "," + std::to_string(r.speed) +
                   "," + std::to_string(r.errors) + "," + csv_text(r.date) + "," +
                   csv_text(shown_path(c.name)) + "," + csv_text(format_missed_keys(r.missed)) +
                   "\r\n";
        }
    }
    return csv;
}

}  // namespace clv
