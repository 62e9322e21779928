// SPDX-License-Identifier: MIT
// The register export's HTML pages: the class register with a chart a student,
// and the page of one or more classes with their histories.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "classdir/history.h"
#include "classdir/needs_help.h"
#include "export/export_chart.h"
#include "export/export_keyboard.h"
#include "export/export_overview.h"

namespace clv {

namespace {

// Builds two complete HTML pages as strings. register_html turns the register's table into rows
// and gives each student with results a chart over their slots. lab_html gathers the result rows
// of its classes, derives one scale from them all, works out the summary figures, then passes one
// list of students to the overview sections and to its own loop of charts, so links and section
// ids agree. That list points into the rows by class, which must not change once it is made.
constexpr const char* speed_colour = "#2a6fdb";
constexpr const char* target_colour = "#d62728";
constexpr const char* accuracy_colour = "#1e9e4a";

// The register page's chart of one student: speed over the recorded slots,
// each point with its title as a tooltip and the slot number below it, then
// the titles as a list.
std::string slot_chart(const std::vector<Row>& rows, const ExerciseTitles& titles) {
    constexpr int width = 640;
    const std::vector<int> xs = even_positions(rows.size(), width);
    Chart chart;
    chart.css_class = "slots";
    chart.width = width;
    // front() needs at least one row; register_html passes over students without any before it
    // calls this.
    chart.label =
        "Speed of " + shown_text(rows.front().student->name) + " over the recorded exercises";
    chart.caption = "slot (oldest first); speed in words per minute";
    std::vector<double> speeds;
    ChartSeries speed{speed_colour, {}, false};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Slot& r = *rows[i].result;
        speeds.push_back(r.speed);
        speed.points.push_back({xs[i], static_cast<double>(r.speed),
                                title_of(titles, r.exercise) + ": " + std::to_string(r.speed) +
                                    " words per minute, " + std::to_string(r.errors) +
                                    (r.errors == 1 ? " error" : " errors")});
        chart.below.push_back({xs[i], std::to_string(rows[i].slot)});
    }
    // The scale comes from this student's speeds alone, so equal heights in two students' charts
    // need not mean equal speeds, unlike on the lab page with its shared scale.
    chart.top = speed_scale_top(speeds);
    chart.series.push_back(std::move(speed));
    std::string html = svg_chart(chart);
    // The titles beside the slot numbers, for a reader without tooltips.
    html += "<ol class=\"titles\">\n";
    for (const Row& r : rows) {
        // The value attribute makes the browser number the item by its slot, not by its place in
        // the list: slots 2 and 5 show as 2 and 5, the same numbers as under the chart.
        html += "<li value=\"" + std::to_string(r.slot) + "\">" +
                html_escape(title_of(titles, r.result->exercise)) + ": " +
                std::to_string(r.result->speed) + "</li>\n";
    }
    return html + "</ol>\n";
}

}  // namespace

std::string register_html(const StudentTable& table, const ExerciseTitles& titles) {
    const std::vector<Row> rows = recorded_rows(table);
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Class register</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 2em; }\n"
        "table { border-collapse: collapse; }\n"
        "th, td { border: 1px solid #bbb; padding: 0.2em 0.6em; }\n"
        "td.n { text-align: right; }\n"
        "section { margin-top: 2em; }\n"
        "</style>\n</head>\n<body>\n<h1>Class register</h1>\n";
    if (rows.empty()) {
        html += "<p>No results are recorded yet.</p>\n";
    } else {
        html +=
            "<table>\n<thead><tr><th>Student</th><th>Slot</th><th>Exercise</th><th>Title</th>"
            "<th>Speed</th><th>Errors</th></tr></thead>\n<tbody>\n";
        for (const Row& r : rows) {
            html += "<tr><td>" + html_escape(shown_text(r.student->name)) +
                    "</td><td class=\"n\">" + std::to_string(r.slot) + "</td><td class=\"n\">" +
                    std::to_string(r.result->exercise) + "</td><td>" +
                    html_escape(title_of(titles, r.result->exercise)) + "</td><td class=\"n\">" +
                    std::to_string(r.result->speed) + "</td><td class=\"n\">" +
                    std::to_string(r.result->errors) + "</td></tr>\n";
        }
        html += "</tbody>\n</table>\n";
    }
    for (const Student& student : table) {
        std::vector<Row> own;
        for (const Row& r : rows) {
            // Compares addresses, not names, so two register entries of the same name keep
            // separate sections. This works only while `table` is walked by reference; a copied
            // Student would match no row.
            if (r.student == &student) own.push_back(r);
        }
        if (own.empty()) continue;
        html += "<section>\n<h2>" + html_escape(shown_text(student.name)) + "</h2>\n" +
                slot_chart(own, titles) + "</section>\n";
    }
    // CLAVITOR_VERSION has to be a string literal macro, since the compiler joins it with the
    // literals around it.
    html += "<footer><p>Written by clavitor " CLAVITOR_VERSION ".</p></footer>\n";
    html += "</body>\n</html>\n";
    return html;
}

namespace {

constexpr int speed_w = 560;
constexpr int accuracy_w = 380;

// Speed over date with the target speed dashed. `who` names the student in
// the chart's label.
std::string speed_chart(const std::vector<const ResultRow*>& rows, const ExerciseTitles& titles,
                        const PageScale& p, const std::string& who) {
    const std::vector<int> xs = date_positions(rows, p, speed_w);
    Chart chart;
    chart.css_class = "speed";
    chart.width = speed_w;
    chart.label = "Speed of " + who + " over date";
    chart.top = p.speed_top;
    // Both flags belong to the page's scale, not to this student, so the band is set for every
    // speed chart of the page or for none. A page with only undated results has no band, as there
    // are no dated ones to set them apart from.
    chart.undated_band = p.undated && p.dated;
    chart.below = day_labels(p, speed_w);
    chart.caption = std::string("speed in words per minute; dashed: target speed") +
                    (chart.undated_band ? "; grey: no date" : "");
    ChartSeries target{target_colour, {}, true};
    ChartSeries speed{speed_colour, {}, false};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ResultRow& r = *rows[i];
        const int target_speed = exercise_target_speed(r.exercise);
        // A practice drill has no target of its own: the dashed line passes it by.
        const bool practice = is_practice(r.exercise);
        // Each target point carries its own x, so leaving the drills out keeps the others in line
        // with the speeds. Its text stays empty because the speed point's text names the target.
        if (!practice) target.points.push_back({xs[i], static_cast<double>(target_speed), {}});
        speed.points.push_back(
            {xs[i], static_cast<double>(r.speed),
             (r.date.empty() ? std::string() : r.date + ": ") + title_of(titles, r.exercise) +
                 ", " + std::to_string(r.speed) + " words per minute" +
                 (practice ? std::string() : " (target " + std::to_string(target_speed) + ")")});
    }
    chart.series = {std::move(target), std::move(speed)};
    return svg_chart(chart);
}

// Errors per 100 characters over date, of the dated results whose characters
// are known; a note instead when there is none.
std::string accuracy_chart(const std::vector<const ResultRow*>& rows, const PageScale& p,
                           const std::string& who) {
    std::vector<const ResultRow*> known;
    for (const ResultRow* r : rows) {
        if (errors_per_100(*r)) known.push_back(r);
    }
    if (known.empty()) {
        return "<p class=\"note\">Errors per 100 characters: the history does not hold the "
               "characters typed for these results.</p>\n";
    }
    PageScale dated_only = p;
    // Changes a copy, since the page's scale is shared by the other charts. date_positions and
    // day_labels must both get this copy, or the points might no longer stand over their days.
    dated_only.undated = false;
    const std::vector<int> xs = date_positions(known, dated_only, accuracy_w);
    Chart chart;
    chart.css_class = "accuracy";
    chart.width = accuracy_w;
    chart.label = "Errors per 100 characters of " + who + " over date";
    chart.top = p.accuracy_top;
    chart.below = day_labels(dated_only, accuracy_w);
    chart.caption = "errors per 100 characters typed";
    ChartSeries accuracy{accuracy_colour, {}, false};
    for (std::size_t i = 0; i < known.size(); ++i) {
        // `known` holds only rows for which errors_per_100 gave a value, so the dereference is
        // valid.
        const double a = *errors_per_100(*known[i]);
        accuracy.points.push_back(
            {xs[i], a, known[i]->date + ": " + fixed1(a) + " errors per 100 characters"});
    }
    chart.series.push_back(std::move(accuracy));
    return svg_chart(chart);
}

std::string results_table(const std::vector<const ResultRow*>& rows, const ExerciseTitles& titles) {
    std::string html = "<details><summary>" + std::to_string(rows.size()) +
                       (rows.size() == 1 ? " result" : " results") +
                       "</summary>\n<table>\n<thead><tr><th>Date</th><th>Slot</th><th>Exercise</th>"
                       "<th>Title</th><th>Speed</th><th>Target</th><th>Errors</th>"
                       "<th>Errors per 100 characters</th></tr></thead>\n<tbody>\n";
    for (const ResultRow* r : rows) {
        // Blank cells mark what a result lacks: a slot (0), the target of a practice drill, or a
        // rate that errors_per_100 cannot give.
        const auto a = errors_per_100(*r);
        html += "<tr><td>" + html_escape(r->date) + "</td><td class=\"n\">" +
                (r->slot == 0 ? std::string() : std::to_string(r->slot)) + "</td><td class=\"n\">" +
                (is_practice(r->exercise) ? std::string("practice") : std::to_string(r->exercise)) +
                "</td><td>" + html_escape(title_of(titles, r->exercise)) + "</td><td class=\"n\">" +
                std::to_string(r->speed) + "</td><td class=\"n\">" +
                (is_practice(r->exercise) ? std::string()
                                          : std::to_string(exercise_target_speed(r->exercise))) +
                "</td><td class=\"n\">" + std::to_string(r->errors) + "</td><td class=\"n\">" +
                (a ? fixed1(*a) : "") + "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n</details>\n";
}

// Seconds since 1970 (UTC) of 00:00 on the Monday of `now`'s week, in its time zone.
long long week_start(const LocalTime& now) {
    using namespace std::chrono;
    const sys_days today{year{now.year} / now.month / now.day};
    // iso_encoding runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back 2 days, a
    // Sunday 6 and a Monday none.
    const sys_days monday = today - days{weekday{today}.iso_encoding() - 1};
    // The day count times 86400 is midnight as if the zone were UTC; taking off the offset makes
    // it the local midnight. At +120 minutes the result is 7200 seconds earlier, 22:00 UTC on the
    // Sunday.
    return static_cast<long long>(monday.time_since_epoch().count()) * 86400 -
           now.utc_offset_minutes * 60LL;
}

// The date the summary prints beside the week's count. It has to find the same Monday as
// week_start, so a change to the one needs the same change in the other.
std::string monday_text(const LocalTime& now) {
    using namespace std::chrono;
    const sys_days today{year{now.year} / now.month / now.day};
    // Stays in local days without the offset: in UTC the local midnight may still fall on the
    // Sunday.
    const year_month_day m{today - days{weekday{today}.iso_encoding() - 1}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(m.year()),
                  static_cast<unsigned>(m.month()), static_cast<unsigned>(m.day()));
    return text;
}

// "Lab register: room12" for the classes of one lab folder (or of one folder
// side by side), else the classes by name; "Class register: NAME" for one.
std::string page_heading(const std::vector<ClassRecords>& classes) {
    if (classes.size() == 1) return "Class register: " + shown_path(classes.front().name);
    // An empty lab on the first class rules the lab heading out; otherwise every class must have
    // that same lab. front() needs at least one class.
    bool one_folder = !classes.front().lab.empty();
    for (const ClassRecords& c : classes) one_folder = one_folder && c.lab == classes.front().lab;
    if (one_folder) return "Lab register: " + shown_path(classes.front().lab);
    std::string names;
    for (const ClassRecords& c : classes) names += (names.empty() ? "" : ", ") + shown_path(c.name);
    return "Lab register: " + names;
}

}  // namespace

std::string lab_html(const std::vector<ClassRecords>& classes, const LocalTime& now,
                     const std::optional<std::vector<PageHelp>>& help) {
    std::vector<std::vector<ResultRow>> rows_by_class;
    // Flat copies of every class's rows, for the scale and the summary; the students' row pointers
    // go into `rows_by_class` instead.
    std::vector<ResultRow> all;
    for (const ClassRecords& c : classes) {
        rows_by_class.push_back(result_rows(c));
        all.insert(all.end(), rows_by_class.back().begin(), rows_by_class.back().end());
    }
    const PageScale scale = page_scale(all);
    const bool several = classes.size() > 1;
    const std::string heading = page_heading(classes);

    // The summary.
    const long long now_s = utc_seconds(iso_8601(now)).value_or(0);
    const long long monday_s = week_start(now);
    int students = 0;
    std::size_t this_week = 0;
    std::vector<int> speeds;
    for (const ResultRow& r : all) {
        speeds.push_back(r.speed);
        // An empty date, or one utc_seconds gives no value for, leaves `t` unset, and the result
        // does not count for this week.
        const auto t = r.date.empty() ? std::nullopt : utc_seconds(r.date);
        if (t && *t >= monday_s) ++this_week;
    }
    std::string idle;
    for (std::size_t c = 0; c < classes.size(); ++c) {
        // Only named places in the register are counted, so a student who has left adds to the
        // median and the week's results but not to this number.
        for (const Student& s : classes[c].table) {
            if (s.name.empty()) continue;
            ++students;
            std::optional<long long> last;
            bool typed = false;  // some result, dated or not
            for (const ResultRow& r : rows_by_class[c]) {
                if (r.student != s.name) continue;
                typed = true;
                // The first dated result seeds the maximum; the rows need not be in date order for
                // this.
                if (const auto t = r.date.empty() ? std::nullopt : utc_seconds(r.date))
                    last = std::max(last.value_or(*t), *t);
            }
            // Results without a date may be of any day: not known to be old.
            if (last ? *last >= now_s - 7LL * 86400 : typed) continue;
            // Reached with a newest dated result more than 7 days old, or with no result at all.
            // The 7 days run back from now, unlike the week above: on a Monday, someone who last
            // typed on Friday is missing from the week's count but not listed here. Names are
            // escaped at this point because `idle` goes into the summary as it is.
            idle += (idle.empty() ? "" : ", ") + html_escape(shown_text(s.name)) +
                    (several ? " (" + html_escape(shown_path(classes[c].name)) + ")" : "");
        }
    }
    std::string median = "none yet";
    if (!speeds.empty()) {
        std::sort(speeds.begin(), speeds.end());
        const std::size_t n = speeds.size();
        // An odd count takes the middle speed, an even one averages the middle two: 30, 40, 41, 50
        // gives 40.5. Dividing by 2.0 keeps the half. With no speeds n / 2 - 1 would wrap round,
        // hence the test above.
        const double m = n % 2 == 1 ? speeds[n / 2] : (speeds[n / 2 - 1] + speeds[n / 2]) / 2.0;
        median = num(m) + " words per minute";
    }

    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
        html_escape(heading) +
        "</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 2em; }\n"
        "table { border-collapse: collapse; }\n"
        "th, td { border: 1px solid #bbb; padding: 0.2em 0.6em; }\n"
        "td.n { text-align: right; }\n"
        "section { margin-top: 1.5em; }\n"
        ".charts { display: flex; flex-wrap: wrap; gap: 1em; align-items: flex-start; }\n"
        ".note { color: #555; max-width: 24em; }\n"
        "table.summary td { max-width: 40em; }\n"
        "svg.trend { display: block; }\n"
        "svg.keyboard { display: block; margin: 0.5em 0; }\n"
        "</style>\n</head>\n<body>\n<h1>" +
        html_escape(heading) + "</h1>\n<p>As of " + html_escape(iso_8601(now)) +
        ". Every chart has the same scale: speed 0 to " + std::to_string(scale.speed_top) +
        " words per minute, errors per 100 characters 0 to " + num(scale.accuracy_top) +
        "; a result above it stands at the top edge under a triangle.</p>\n";
    const std::string summary =
        "<table class=\"summary\">\n<tr><th>Students</th><td class=\"n\">" +
        std::to_string(students) + "</td></tr>\n<tr><th>Results this week (since Monday " +
        monday_text(now) + ")</th><td class=\"n\">" + std::to_string(this_week) +
        "</td></tr>\n<tr><th>Median speed of all results</th><td class=\"n\">" + median +
        "</td></tr>\n<tr><th>Not typed for 7 days</th><td>" + (idle.empty() ? "nobody" : idle) +
        "</td></tr>\n</table>\n";

    // What the instructor reads first; every student's charts after.
    const std::vector<PageStudent> people = page_students(classes, rows_by_class);
    // No value leaves the section out; an empty list still prints it, with "Nobody."
    if (help) html += needs_help_section(*help, people, classes);
    html += summary + class_keys_section(people, classes) +
            students_table(people, classes, scale.speed_top);
    for (const PageStudent& s : people) {
        const std::string label = class_label(classes[s.class_index].name);
        // Left unescaped, since svg_keyboard escapes its label itself; the heading below escapes
        // the name and the class separately.
        const std::string who = shown_text(s.name) + (several ? " (" + label + ")" : "");
        // This id is the target of the links in the "Needs help" list and the students' table,
        // which take it from the same field.
        html += "<section id=\"" + s.anchor + "\" class=\"student\">\n<h2>" +
                html_escape(shown_text(s.name)) +
                (several ? " <small>" + html_escape(label) + "</small>" : "") +
                (s.in_register ? "" : " <small>(no longer in the register)</small>") + "</h2>\n";
        // The section is closed here because `continue` skips the closing tag at the loop's end.
        if (s.rows.empty()) {
            html += "<p>No results yet.</p>\n</section>\n";
            continue;
        }
        const ExerciseTitles& titles = classes[s.class_index].titles;
        html += "<div class=\"charts\">\n" + speed_chart(s.rows, titles, scale, who) +
                accuracy_chart(s.rows, scale, who) + "</div>\n";
        // Without this test a student with no recorded misses would get an all-white keyboard.
        if (!s.missed.empty()) {
            html += "<p>Keys missed most: " + html_escape(missed_text(s.missed, 10)) + "</p>\n" +
                    svg_keyboard(s.missed, "Keys missed by " + who);
        }
        html += results_table(s.rows, titles) + "</section>\n";
    }
    html += "<footer><p>Written by clavitor " CLAVITOR_VERSION ".</p></footer>\n";
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace clv
