// SPDX-License-Identifier: MIT
// The lab page's overview: who needs help, the keys the classes miss most and
// the table of every student.
#include "export/export_overview.h"

#include <algorithm>
#include <set>

#include "export/export_chart.h"
#include "export/export_keyboard.h"
#include "export/export_text.h"

namespace clv {

namespace {

// The student's name and, on a page of several classes, their class.
std::string who_html(const PageStudent& s, const std::vector<ClassRecords>& classes) {
    // The anchor goes in unescaped because page_students makes it from the letter s and a number.
    std::string html = "<a href=\"#" + s.anchor + "\">" + html_escape(shown_text(s.name)) + "</a>";
    if (classes.size() > 1)
        html += " <small>" + html_escape(class_label(classes[s.class_index].name)) + "</small>";
    return html;
}

// Class and name are matched together, since two classes may each have a student of the same name.
// The pointer leads into `students` and holds only while that vector is unchanged; null means the
// page has no section for the name.
const PageStudent* find_page_student(const std::vector<PageStudent>& students, std::size_t c,
                                     const std::string& name) {
    for (const PageStudent& s : students) {
        if (s.class_index == c && s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace

// `c` indexes both arguments, so they need one entry a class in the same order. The returned rows
// are pointers into `rows_by_class`, which must outlive the students and stay unchanged.
std::vector<PageStudent> page_students(const std::vector<ClassRecords>& classes,
                                       const std::vector<std::vector<ResultRow>>& rows_by_class) {
    std::vector<PageStudent> students;
    for (std::size_t c = 0; c < classes.size(); ++c) {
        std::vector<std::string> order;
        for (const ResultRow& r : rows_by_class[c]) {
            if (std::find(order.begin(), order.end(), r.student) == order.end())
                order.push_back(r.student);
        }
        // Adds the register's students who have no results; places with an empty name are skipped,
        // and names already found among the results are not added twice.
        for (const Student& s : classes[c].table) {
            if (!s.name.empty() && std::find(order.begin(), order.end(), s.name) == order.end())
                order.push_back(s.name);
        }
        for (const std::string& name : order) {
            PageStudent s;
            s.class_index = c;
            s.name = name;
            // False for a student who still has results in the class's rows but whose name the
            // register no longer holds.
            s.in_register = find_student(classes[c].table, name) != 0;
            for (const ResultRow& r : rows_by_class[c]) {
                if (r.student == name) s.rows.push_back(&r);
            }
            std::vector<const MissedKeys*> missed;
            if (classes[c].history) {
                for (const HistoryEntry& e : *classes[c].history) {
                    if (e.student == name) missed.push_back(&e.missed);
                }
            }
            s.missed = sum_missed(missed);
            // Numbered across all classes so that ids stay unique in the one page: after a class
            // of three students the next class starts at s4.
            s.anchor = "s" + std::to_string(students.size() + 1);
            students.push_back(std::move(s));
        }
    }
    return students;
}

std::string needs_help_section(const std::vector<PageHelp>& help,
                               const std::vector<PageStudent>& students,
                               const std::vector<ClassRecords>& classes) {
    std::string html = "<section class=\"needs-help\">\n<h2>Needs help</h2>\n";
    if (help.empty()) return html + "<p>Nobody.</p>\n</section>\n";
    html += "<ul>\n";
    for (const PageHelp& h : help) {
        const PageStudent* s = find_page_student(students, h.class_index, h.student);
        std::string who;
        if (s) {
            who = who_html(*s, classes);
        } else {
            // There is no section to link to, so the name stands as plain text.
            who = html_escape(shown_text(h.student));
        }
        html += "<li>" + who + ": " + html_escape(h.reason) + "</li>\n";
    }
    return html + "</ul>\n</section>\n";
}

std::string class_keys_section(const std::vector<PageStudent>& students,
                               const std::vector<ClassRecords>& classes) {
    std::string html = "<section class=\"class-keys\">\n<h2>Keys the class misses most</h2>\n";
    for (std::size_t c = 0; c < classes.size(); ++c) {
        std::vector<const MissedKeys*> all;
        for (const PageStudent& s : students) {
            if (s.class_index == c) all.push_back(&s.missed);
        }
        // Adds up lists that are already sums, one a student, so the class total follows the
        // students on the page.
        const MissedKeys missed = sum_missed(all);
        const std::string label = class_label(classes[c].name);
        if (classes.size() > 1) html += "<h3>" + html_escape(label) + "</h3>\n";
        if (missed.empty()) {
            html += "<p>No missed keys are recorded.</p>\n";
            continue;
        }
        html += "<ol class=\"most-missed\">\n";
        for (std::size_t i = 0; i < missed.size() && i < 10; ++i) {
            html += "<li>" + html_escape(key_name(missed[i].key)) + ": " +
                    std::to_string(missed[i].count) + "</li>\n";
        }
        // The list stops at ten keys, but the picture is shaded from the whole sum.
        html += "</ol>\n" + svg_keyboard(missed, "Keys missed in " + label);
    }
    return html + "</section>\n";
}

std::string students_table(const std::vector<PageStudent>& students,
                           const std::vector<ClassRecords>& classes, int speed_top) {
    std::string html =
        "<section class=\"students\">\n<h2>Students</h2>\n<table class=\"students\">\n<thead><tr>"
        "<th>Student</th><th>Class</th><th>Exercises done</th><th>Last speed</th>"
        "<th>Best speed</th><th>Errors per 100 characters</th><th>Keys missed most</th>"
        "<th>Trend</th></tr></thead>\n<tbody>\n";
    for (const PageStudent& s : students) {
        std::set<int> exercises;
        int best = 0;
        long long errors = 0, characters = 0;
        bool known = false;
        std::vector<double> speeds;
        for (const ResultRow* r : s.rows) {
            // A set counts a repeated exercise once: results for 3, 3 and 5 give two done.
            // Practice drills are left out here but still count for the speeds and the errors.
            if (!is_practice(r->exercise)) exercises.insert(r->exercise);
            best = std::max(best, r->speed);
            speeds.push_back(r->speed);
            if (errors_per_100(*r)) {
                // Errors and characters are totalled before dividing, so long texts weigh more: 2
                // errors in 100 and 9 in 1000 give 11 in 1100, 1.0 per 100, not the mean of 2.0
                // and 0.9.
                known = true;
                errors += r->errors;
                characters += std::max(0, *r->characters);
            }
        }
        // Keeps the newest 20, as the rows run oldest first: of 23 speeds the first three go. The
        // size test keeps end() - 20 inside the vector.
        if (speeds.size() > 20) speeds.erase(speeds.begin(), speeds.end() - 20);
        // Guards back() and leaves the speed and trend cells blank for a student without results.
        const bool any = !s.rows.empty();
        // No known character count gives a blank cell; known counts that add up to zero give 0.0
        // instead of a division by zero.
        const std::string rate =
            !known ? std::string()
                   : fixed1(characters == 0 ? 0.0
                                            : 100.0 * static_cast<double>(errors) /
                                                  static_cast<double>(characters));
        html += "<tr><td><a href=\"#" + s.anchor + "\">" + html_escape(shown_text(s.name)) +
                "</a></td><td>" + html_escape(class_label(classes[s.class_index].name)) +
                "</td><td class=\"n\">" + std::to_string(exercises.size()) +
                "</td><td class=\"n\">" + (any ? std::to_string(s.rows.back()->speed) : "") +
                "</td><td class=\"n\">" + (any ? std::to_string(best) : "") +
                "</td><td class=\"n\">" + rate + "</td><td>" +
                html_escape(missed_text(s.missed, 3)) + "</td><td>" +
                (any ? svg_trend(speeds, speed_top,
                                 "Speed of " + shown_text(s.name) + ", the last results")
                     : std::string()) +
                "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n</section>\n";
}

}  // namespace clv
