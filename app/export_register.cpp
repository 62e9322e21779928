// SPDX-License-Identifier: MIT
// The class register as CSV or as one HTML page with inline SVG charts; with the
// class history, every dated result of one or more class directories.
#include "app/export_register.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "classdir/lab.h"
#include "machine/cp437.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "machine/rounding.h"

namespace clv {

namespace {

// Both pointers lead into the StudentTable that recorded_rows was given, so a Row is usable only
// while that table exists and stays unmoved. register_html also compares the student pointer by
// address to sort rows by student.
struct Row {
    const Student* student;
    int slot;  // 1-10
    const Slot* result;
};

// Each named student's slots with an exercise number 1-49, in register order.
std::vector<Row> recorded_rows(const StudentTable& table) {
    std::vector<Row> rows;
    for (const Student& student : table) {
        if (student.name.empty()) continue;
        for (int j = 1; j <= slot_count; ++j) {
            const Slot& slot = student.slots[static_cast<std::size_t>(j - 1)];
            // Free slots and odd numbers drop out here. The check also guards title_of and its
            // callers, which use the number directly as an index into the titles.
            if (slot.exercise >= 1 && slot.exercise <= exercise_title_count) {
                rows.push_back({&student, j, &slot});
            }
        }
    }
    return rows;
}

std::string title_of(const ExerciseTitles& titles, int exercise) {
    return cp437_to_utf8(titles[static_cast<std::size_t>(exercise)]);
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string csv_field(const std::string& text) {
    // Text without special characters goes out bare. Otherwise the field is wrapped in quotes and
    // inner quotes are doubled: the text 5" disk, old becomes "5"" disk, old".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Works for element text and for quoted attribute values such as aria-label, hence the two kinds
// of quotes. Apply it once per text: a second pass would turn &amp; into &amp;amp;. Bytes of UTF-8
// sequences pass through unchanged.
std::string html_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The plot is what the margins leave: 640 - 40 - 16 = 584 wide and 220 - 16 - 40 = 164 high. The
// left margin holds the speed labels, the bottom one the slot numbers and the caption.
constexpr int chart_width = 640;
constexpr int chart_height = 220;
constexpr int margin_left = 40;
constexpr int margin_bottom = 40;
constexpr int margin_top = 16;

// Speed over the student's recorded slots: a line through one point per slot,
// each point with its title as a tooltip and the slot number below it.
std::string speed_chart(const std::vector<Row>& rows, const ExerciseTitles& titles) {
    // Starting at 10 keeps the divisor in y_of above zero even when the recorded speeds are all 0.
    int top_speed = 10;
    for (const Row& r : rows) top_speed = std::max(top_speed, r.result->speed);
    // Rounds up to a multiple of ten, so 43 gives 50 and 50 stays 50. The middle axis label, half
    // of this, is then exact.
    top_speed = (top_speed + 9) / 10 * 10;
    const int plot_w = chart_width - margin_left - 16;
    const int plot_h = chart_height - margin_top - margin_bottom;
    // Whole pixels: four rows give 584 / 3 = 194, so the last point lies at 40 + 582 = 622, two
    // short of the edge. A single row has no step and is centred by x_of; without the test the
    // division would be by zero.
    const int step = rows.size() > 1 ? plot_w / static_cast<int>(rows.size() - 1) : 0;
    auto x_of = [&](std::size_t i) {
        return margin_left + (rows.size() > 1 ? static_cast<int>(i) * step : plot_w / 2);
    };
    // SVG y grows downwards, so the speed is subtracted from the axis position. With a top of 50,
    // speed 25 lies at 16 + 164 - 82 = 98. Negative speeds are drawn on the axis.
    auto y_of = [&](int speed) {
        return margin_top + plot_h - std::max(speed, 0) * plot_h / top_speed;
    };
    // Reads the first row without a test, so the caller must pass at least one row, all of one
    // student. register_html skips students who have none.
    const std::string name = html_escape(rows.front().student->name);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(chart_width) + "\" height=\"" + std::to_string(chart_height) +
                      "\" role=\"img\" aria-label=\"Speed of " + name +
                      " over the recorded exercises\">\n";
    const int axis_y = margin_top + plot_h;
    svg += "<line x1=\"" + std::to_string(margin_left) + "\" y1=\"" + std::to_string(axis_y) +
           "\" x2=\"" + std::to_string(margin_left + plot_w) + "\" y2=\"" + std::to_string(axis_y) +
           "\" stroke=\"#888\"/>\n";
    svg += "<line x1=\"" + std::to_string(margin_left) + "\" y1=\"" + std::to_string(margin_top) +
           "\" x2=\"" + std::to_string(margin_left) + "\" y2=\"" + std::to_string(axis_y) +
           "\" stroke=\"#888\"/>\n";
    for (int speed : {0, top_speed / 2, top_speed}) {
        svg += "<text x=\"" + std::to_string(margin_left - 6) + "\" y=\"" +
               std::to_string(y_of(speed) + 4) + "\" text-anchor=\"end\" font-size=\"11\">" +
               std::to_string(speed) + "</text>\n";
    }
    std::string points;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!points.empty()) points += ' ';
        points += std::to_string(x_of(i)) + "," + std::to_string(y_of(rows[i].result->speed));
    }
    svg += "<polyline fill=\"none\" stroke=\"#2a6fdb\" stroke-width=\"2\" points=\"" + points +
           "\"/>\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const std::string title = html_escape(title_of(titles, r.result->exercise));
        svg += "<circle cx=\"" + std::to_string(x_of(i)) + "\" cy=\"" +
               std::to_string(y_of(r.result->speed)) + "\" r=\"4\" fill=\"#2a6fdb\"><title>" +
               title + ": " + std::to_string(r.result->speed) + " words per minute, " +
               std::to_string(r.result->errors) + (r.result->errors == 1 ? " error" : " errors") +
               "</title></circle>\n";
        // The label is the slot's own number, not its place in the chart. If slot 2 is free, slots
        // 1 and 3 stand next to each other at the usual distance.
        svg += "<text x=\"" + std::to_string(x_of(i)) + "\" y=\"" + std::to_string(axis_y + 16) +
               "\" text-anchor=\"middle\" font-size=\"11\">" + std::to_string(r.slot) + "</text>\n";
    }
    svg += "<text x=\"" + std::to_string(margin_left + plot_w / 2) + "\" y=\"" +
           std::to_string(chart_height - 6) +
           "\" text-anchor=\"middle\" font-size=\"11\">slot (oldest first); speed in words "
           "per minute</text>\n";
    svg += "</svg>\n";
    // The titles beside the slot numbers, for a reader without tooltips.
    svg += "<ol class=\"titles\">\n";
    // The value attribute makes the list show the slot numbers, which may have gaps, in place of
    // counting 1, 2, 3.
    for (const Row& r : rows) {
        svg += "<li value=\"" + std::to_string(r.slot) + "\">" +
               html_escape(title_of(titles, r.result->exercise)) + ": " +
               std::to_string(r.result->speed) + "</li>\n";
    }
    svg += "</ol>\n";
    return svg;
}

// Decides between HTML and CSV, ignoring case: REGISTER.HTML counts, a name in .htm does not. The
// cast to unsigned char is needed because tolower is undefined for negative char values, which
// bytes above 127 can be.
bool ends_with_html(const std::string& path) {
    std::string lower = path;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.ends_with(".html");
}

}  // namespace

// Lines end in CR LF, the usual form for CSV, whatever the platform. A table without results
// yields the header line alone.
std::string register_csv(const StudentTable& table, const ExerciseTitles& titles) {
    std::string csv = "student,slot,exercise,title,speed,errors\r\n";
    for (const Row& r : recorded_rows(table)) {
        csv += csv_field(r.student->name) + "," + std::to_string(r.slot) + "," +
               std::to_string(r.result->exercise) + "," +
               csv_field(title_of(titles, r.result->exercise)) + "," +
               std::to_string(r.result->speed) + "," + std::to_string(r.result->errors) + "\r\n";
    }
    return csv;
}

std::string register_html(const StudentTable& table, const ExerciseTitles& titles) {
    // Collected once and used twice, for the table and for the charts below it, so both show the
    // same results.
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
            html += "<tr><td>" + html_escape(r.student->name) + "</td><td class=\"n\">" +
                    std::to_string(r.slot) + "</td><td class=\"n\">" +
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
            // Compares addresses, not names, so two students with equal names keep separate
            // charts. This works because recorded_rows went through this same table by reference.
            if (r.student == &student) own.push_back(r);
        }
        if (own.empty()) continue;
        html += "<section>\n<h2>" + html_escape(student.name) + "</h2>\n" +
                speed_chart(own, titles) + "</section>\n";
    }
    // CLAVITOR_VERSION must be a string literal, as it is joined to its neighbours at compile
    // time.
    html += "<footer><p>Written by clavitor " CLAVITOR_VERSION ".</p></footer>\n";
    html += "</body>\n</html>\n";
    return html;
}

// ---- the export of one or more class directories with their histories ----

namespace {

// Target speed of an exercise: its topic's (the user-made exam has topic 8's).
int target_speed_of(int exercise) {
    static constexpr int topic_targets[] = {15, 20, 15, 20, 25, 25, 15, 25};
    // Must come before the division below: 49 would give (49 - 1) / 6 = 8, one past the end of the
    // eight targets.
    if (exercise == exercise_title_count) return topic_targets[7];
    if (exercise < 1 || exercise > exercise_title_count) return 0;
    // Six exercises make a topic: 1 to 6 give index 0 and target 15, 7 gives index 1 and target
    // 20, 48 gives 47 / 6 = 7 and target 25.
    return topic_targets[(exercise - 1) / 6];
}

// A slot carries no date to compare, so two attempts with equal exercise, speed and errors look
// the same here. rows_of_student therefore matches whole runs, not single results.
bool same_result(const Slot& slot, const HistoryEntry& e) {
    return slot.exercise == e.exercise && slot.speed == e.speed && slot.errors == e.errors;
}

// Sets neither date nor characters. The charts take the empty date as undated, and accuracy_of
// gives no rate for such a row.
ResultRow row_of_slot(const std::string& class_name, const std::string& student, int slot,
                      const Slot& result) {
    ResultRow row;
    row.class_name = class_name;
    row.student = student;
    row.slot = slot;
    row.exercise = result.exercise;
    row.speed = result.speed;
    row.errors = result.errors;
    return row;
}

// Leaves the slot unset; rows_of_student fills it in when the line matches a slot. The tables and
// the CSV show a slot of 0 as an empty field.
ResultRow row_of_line(const std::string& class_name, const HistoryEntry& e) {
    ResultRow row;
    row.class_name = class_name;
    row.student = e.student;
    row.exercise = e.exercise;
    row.speed = e.speed;
    row.errors = e.errors;
    row.date = e.when;
    row.characters = e.characters;
    return row;
}

// One student's rows: the register's slots that the history does not hold (recorded
// before it), then every line of the history, each with its slot when it is one of
// the register's ten. The slots are matched to the longest run of lines that ends
// with the same results in the same order (a crash may have left a line whose
// register write never came).
std::vector<ResultRow> rows_of_student(const std::string& class_name, const Student* student,
                                       const std::string& name,
                                       const std::vector<const HistoryEntry*>& lines) {
    // Free slots are left out but the slot numbers are kept, so matching runs over consecutive
    // results while the output still names the right slot. A null student, one found only in the
    // history, gives an empty list.
    std::vector<std::pair<int, const Slot*>> slots;
    if (student) {
        for (int j = 1; j <= slot_count; ++j) {
            const Slot& s = student->slots[static_cast<std::size_t>(j - 1)];
            if (s.exercise >= 1 && s.exercise <= exercise_title_count) slots.emplace_back(j, &s);
        }
    }
    std::size_t best_run = 0, best_end = 0;  // lines [best_end - best_run, best_end)
    // Tries the possible ends from the newest line back and compares backwards from the last slot.
    // With slots A B C and lines B C X, the end after X matches nothing, while the end after C
    // matches C and B: best_run is 2 and best_end is 2. The search stops early once the slots are
    // all matched.
    for (std::size_t end = lines.size(); end > 0 && best_run < slots.size(); --end) {
        std::size_t run = 0;
        while (run < slots.size() && run < end &&
               same_result(*slots[slots.size() - 1 - run].second, *lines[end - 1 - run]))
            ++run;
        // Strictly greater, so of two equally long runs the later one in the history wins, as it
        // was met first.
        if (run > best_run) {
            best_run = run;
            best_end = end;
        }
    }
    std::vector<ResultRow> rows;
    // The unmatched slots are the oldest, since matching started at the newest. In the example
    // above A goes out first without a date, then B, C and X follow from the history, X without a
    // slot.
    const std::size_t undated = slots.size() - best_run;
    for (std::size_t k = 0; k < undated; ++k)
        rows.push_back(row_of_slot(class_name, name, slots[k].first, *slots[k].second));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ResultRow row = row_of_line(class_name, *lines[i]);
        if (i + best_run >= best_end && i < best_end)
            row.slot = slots[undated + (i - (best_end - best_run))].first;
        rows.push_back(std::move(row));
    }
    for (ResultRow& row : rows) row.in_register = student != nullptr;
    return rows;
}

}  // namespace

std::vector<ResultRow> result_rows(const ClassRecords& records) {
    std::vector<ResultRow> rows;
    std::vector<std::string> names;  // register order, then the history's other names
    for (const Student& s : records.table) {
        // Collected first, so the register's order leads and names known only from the history
        // follow in order of first appearance.
        if (!s.name.empty()) names.push_back(s.name);
    }
    // A named empty vector lets the choice below bind a reference in both cases, so a long history
    // is not copied. The pointers collected in lines further down lead into that same vector.
    const std::vector<HistoryEntry> none;
    const std::vector<HistoryEntry>& history = records.history ? *records.history : none;
    for (const HistoryEntry& e : history) {
        if (std::find(names.begin(), names.end(), e.student) == names.end())
            names.push_back(e.student);
    }
    for (const std::string& name : names) {
        // find_student counts from 1 and gives 0 for a name that is not in the table, hence the
        // entry - 1. A null student tells rows_of_student to use history lines only.
        const int entry = find_student(records.table, name);
        const Student* student =
            entry == 0 ? nullptr : &records.table[static_cast<std::size_t>(entry - 1)];
        std::vector<const HistoryEntry*> lines;
        for (const HistoryEntry& e : history) {
            // Lines with an exercise outside the titles are dropped, as the number later indexes
            // them. A former student with no other lines thus yields no rows at all.
            if (e.student == name && e.exercise >= 1 && e.exercise <= exercise_title_count)
                lines.push_back(&e);
        }
        for (ResultRow& row : rows_of_student(records.name, student, name, lines))
            rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// The geometry and scales every chart of a page shares.
struct PageScale {
    bool dated = false;    // some result has a date
    bool undated = false;  // some result has none (recorded before the history)
    // Seconds since 1970 in UTC of the earliest and latest dated result. They mean something only
    // when dated is true.
    long long t_min = 0, t_max = 0;
    int speed_top = 30;
    double accuracy_top = 5;
};

// The plot runs from y 14 to 184, 170 pixels high. The 38 pixels left below it hold the date marks
// and the caption.
constexpr int plot_top = 14;
constexpr int plot_bottom = 184;
constexpr int plot_left = 44;
constexpr int chart_h = 222;
constexpr int speed_w = 560;
constexpr int accuracy_w = 380;
constexpr int undated_band = 70;  // the left part of a chart, for results without a date
constexpr const char* speed_colour = "#2a6fdb";
constexpr const char* target_colour = "#d62728";
constexpr const char* accuracy_colour = "#1e9e4a";

// Errors per 100 characters typed, so lower is better: 3 errors in 240 characters give 1.25. A
// missing or zero character count gives no value, which also avoids a division by zero.
std::optional<double> accuracy_of(const ResultRow& r) {
    if (r.date.empty() || !r.characters || *r.characters <= 0) return std::nullopt;
    return 100.0 * r.errors / *r.characters;
}

std::string fixed1(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Like fixed1 but drops a trailing .0, for axis marks and the summary: 30 prints as 30 and 2.5 as
// 2.5. The tooltips and table cells use fixed1, so their figures keep one decimal.
std::string num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    if (s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}

PageScale page_scale(const std::vector<ResultRow>& rows) {
    PageScale p;
    int top_speed = 0;
    double top_accuracy = 0;
    for (const ResultRow& r : rows) {
        // The target counts too, so the dashed target line fits in the chart even when nobody
        // reaches it.
        top_speed = std::max({top_speed, r.speed, target_speed_of(r.exercise)});
        if (const auto a = accuracy_of(r)) top_accuracy = std::max(top_accuracy, *a);
        // A date that utc_seconds cannot read is treated here like no date.
        const auto t = r.date.empty() ? std::nullopt : utc_seconds(r.date);
        if (!t) {
            p.undated = true;
            continue;
        }
        // The first dated result sets both ends. Without this the initial 0 would win as the
        // minimum and stretch the time axis back to 1970.
        p.t_min = p.dated ? std::min(p.t_min, *t) : *t;
        p.t_max = p.dated ? std::max(p.t_max, *t) : *t;
        p.dated = true;
    }
    // Leaves at least 5 words per minute of room, then rounds up to ten: 45 gives 59 / 10 * 10 =
    // 50, and 46 gives 60. A page without results gets 10, so y_of has a top above zero.
    p.speed_top = std::max(10, (top_speed + 5 + 9) / 10 * 10);
    // Up to a multiple of 5, in whole numbers: the program needs no maths library.
    int fives = static_cast<int>(top_accuracy / 5);
    // The conversion cut off the fraction, so one more five is added when needed: 12.3 gives 2,
    // and 10 < 12.3 makes it 3, a top of 15. An exact 10 stays at 10. The floor of 5 below covers
    // pages without errors.
    if (fives * 5 < top_accuracy) ++fives;
    p.accuracy_top = std::max(5.0, fives * 5.0);
    return p;
}

// Where on a chart `width` wide each of `rows` goes: the undated ones evenly in
// the band at the left (when the page has any), the dated ones by their date.
std::vector<int> x_positions(const std::vector<const ResultRow*>& rows, const PageScale& p,
                             int width) {
    const int right = width - 12;
    // chart_axes computes the same left edge for its first date mark; change both together, or the
    // points no longer agree with the marks.
    const int dated_left = p.undated ? plot_left + undated_band + 10 : plot_left + 8;
    // On a page without any dates the undated results may use the full width instead of the narrow
    // band.
    const int band_right = p.dated ? plot_left + undated_band : right;
    std::size_t undated_count = 0;
    for (const ResultRow* r : rows) undated_count += r->date.empty() ? 1 : 0;
    std::vector<int> xs;
    std::size_t k = 0;
    for (const ResultRow* r : rows) {
        const auto t = r->date.empty() ? std::nullopt : utc_seconds(r->date);
        if (!t) {
            ++k;
            // Dividing by the count plus one keeps the points off both edges: three undated
            // results in the 70-pixel band starting at 44 lie at 61, 79 and 96.
            xs.push_back(plot_left +
                         static_cast<int>(static_cast<long long>(k) * (band_right - plot_left) /
                                          static_cast<long long>(undated_count + 1)));
        } else if (p.t_max == p.t_min) {
            // The page has a single moment in time, so the results go in the middle; the formula
            // below would divide by zero.
            xs.push_back((dated_left + right) / 2);
        } else {
            // Multiplies before dividing, since whole numbers would otherwise give 0 for nearly
            // every date. On the 560-wide chart without undated results the range is 52 to 548,
            // and a date halfway through it lies at 52 + 248 = 300.
            xs.push_back(dated_left + static_cast<int>((*t - p.t_min) * (right - dated_left) /
                                                       (p.t_max - p.t_min)));
        }
    }
    return xs;
}

// Values outside 0 to top are drawn on the border of the plot. The top must be above zero, which
// page_scale sees to. For 25 with a top of 50 the result is 184 - 85 = 99.
int y_of(double value, double top) {
    const double v = std::clamp(value, 0.0, top);
    return plot_bottom - static_cast<int>(round_half_away(v * (plot_bottom - plot_top) / top));
}

// Escapes the label itself, so callers pass plain text; the class name goes in as it is. The
// element stays open, and the caller has to append the closing tag after its drawing.
std::string svg_open(const std::string& css_class, int width, const std::string& label) {
    return "<svg class=\"chart " + css_class + "\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(chart_h) + "\" viewBox=\"0 0 " +
           std::to_string(width) + " " + std::to_string(chart_h) + "\" role=\"img\" aria-label=\"" +
           html_escape(label) + "\">\n";
}

// The frame, the value axis with three marks, and the date marks below.
std::string chart_axes(int width, double top, const PageScale& p, const std::string& unit) {
    const int right = width - 12;
    std::string svg = "<rect x=\"" + std::to_string(plot_left) + "\" y=\"" +
                      std::to_string(plot_top) + "\" width=\"" + std::to_string(right - plot_left) +
                      "\" height=\"" + std::to_string(plot_bottom - plot_top) +
                      "\" fill=\"#fff\" stroke=\"#999\"/>\n";
    for (double v : {0.0, top / 2, top}) {
        const int y = y_of(v, top);
        svg += "<line x1=\"" + std::to_string(plot_left) + "\" y1=\"" + std::to_string(y) +
               "\" x2=\"" + std::to_string(right) + "\" y2=\"" + std::to_string(y) +
               "\" stroke=\"#e4e4e4\"/>\n<text x=\"" + std::to_string(plot_left - 6) + "\" y=\"" +
               std::to_string(y + 4) + "\" text-anchor=\"end\" font-size=\"11\">" + num(v) +
               "</text>\n";
    }
    const int label_y = plot_bottom + 16;
    if (p.undated) {
        svg += "<text x=\"" + std::to_string(plot_left + undated_band / 2) + "\" y=\"" +
               std::to_string(label_y) +
               "\" text-anchor=\"middle\" font-size=\"11\">undated</text>\n";
    }
    if (p.dated) {
        const int dated_left = p.undated ? plot_left + undated_band + 10 : plot_left + 8;
        auto day_of = [](long long t) {
            // Division rounds towards zero, so a time before 1970 needs one day less: t = -1 gives
            // 0 - 1, which is 31 December 1969. An exact multiple of a day needs no correction.
            // The day is the UTC day.
            const std::chrono::sys_days d{std::chrono::days{t / 86400 - (t % 86400 < 0 ? 1 : 0)}};
            const std::chrono::year_month_day ymd{d};
            char text[16];
            std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                          static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
            return std::string(text);
        };
        svg += "<text x=\"" + std::to_string(dated_left) + "\" y=\"" + std::to_string(label_y) +
               "\" font-size=\"11\">" + day_of(p.t_min) + "</text>\n";
        // With one moment only, the right-hand mark would repeat the left one.
        if (p.t_max != p.t_min) {
            svg += "<text x=\"" + std::to_string(right) + "\" y=\"" + std::to_string(label_y) +
                   "\" text-anchor=\"end\" font-size=\"11\">" + day_of(p.t_max) + "</text>\n";
        }
    }
    svg += "<text x=\"" + std::to_string((plot_left + right) / 2) + "\" y=\"" +
           std::to_string(chart_h - 6) + "\" text-anchor=\"middle\" font-size=\"11\">" + unit +
           "</text>\n";
    return svg;
}

// The extra text lands inside the tag and must start with a space, as the dash attribute does. A
// lone point at 300,99 becomes a line from 292,99 to 308,99, because a polyline with one point has
// no length to show.
std::string polyline(const std::vector<std::pair<int, int>>& points, const char* colour,
                     const char* extra) {
    std::string pts;
    if (points.size() == 1) {
        // One result: a short level line, so the series shows.
        pts = std::to_string(points[0].first - 8) + "," + std::to_string(points[0].second) + " " +
              std::to_string(points[0].first + 8) + "," + std::to_string(points[0].second);
    } else {
        for (const auto& [x, y] : points) {
            if (!pts.empty()) pts += ' ';
            pts += std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\"" +
           extra + " points=\"" + pts + "\"/>\n";
}

std::string speed_chart_of(const std::vector<const ResultRow*>& rows, const ExerciseTitles& titles,
                           const PageScale& p, const std::string& who) {
    const std::vector<int> xs = x_positions(rows, p, speed_w);
    std::string svg = svg_open("speed", speed_w, "Speed of " + who + " over date");
    svg += chart_axes(speed_w, p.speed_top, p, "speed in words per minute; dashed: target speed");
    std::vector<std::pair<int, int>> speed, target;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        speed.emplace_back(xs[i], y_of(rows[i]->speed, p.speed_top));
        // Takes the target of the exercise typed at that point, so the dashed line rises and falls
        // with the exercises and is not one level for the whole chart.
        target.emplace_back(xs[i], y_of(target_speed_of(rows[i]->exercise), p.speed_top));
    }
    // The order sets what lies on top: the target line, then the speed line, then the circles,
    // which stay uncovered so their tooltips can be reached.
    svg += polyline(target, target_colour, " stroke-dasharray=\"6 4\"");
    svg += polyline(speed, speed_colour, "");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ResultRow& r = *rows[i];
        svg += "<circle cx=\"" + std::to_string(xs[i]) + "\" cy=\"" +
               std::to_string(speed[i].second) + "\" r=\"3.5\" fill=\"" + speed_colour +
               "\"><title>" + html_escape(r.date.empty() ? "undated" : r.date) + ": " +
               html_escape(title_of(titles, r.exercise)) + ", " + std::to_string(r.speed) +
               " words per minute (target " + std::to_string(target_speed_of(r.exercise)) +
               ")</title></circle>\n";
    }
    return svg + "</svg>\n";
}

std::string accuracy_chart_of(const std::vector<const ResultRow*>& rows, const PageScale& p,
                              const std::string& who) {
    // Only rows with a rate are kept, so the optional from accuracy_of can be read further down
    // without another test.
    std::vector<const ResultRow*> known;
    for (const ResultRow* r : rows) {
        if (accuracy_of(*r)) known.push_back(r);
    }
    if (known.empty()) {
        return "<p class=\"note\">Errors per 100 characters: the history does not hold the "
               "characters typed for these results.</p>\n";
    }
    // Rows with a rate have a date, so the undated band would stand empty. The changed copy must
    // go to both x_positions and chart_axes to keep points and marks together. The time range
    // remains that of the page.
    PageScale dated_only = p;
    dated_only.undated = false;
    const std::vector<int> xs = x_positions(known, dated_only, accuracy_w);
    std::string svg =
        svg_open("accuracy", accuracy_w, "Errors per 100 characters of " + who + " over date");
    svg += chart_axes(accuracy_w, p.accuracy_top, dated_only, "errors per 100 characters typed");
    std::vector<std::pair<int, int>> points;
    for (std::size_t i = 0; i < known.size(); ++i)
        points.emplace_back(xs[i], y_of(*accuracy_of(*known[i]), p.accuracy_top));
    svg += polyline(points, accuracy_colour, "");
    for (std::size_t i = 0; i < known.size(); ++i) {
        svg += "<circle cx=\"" + std::to_string(points[i].first) + "\" cy=\"" +
               std::to_string(points[i].second) + "\" r=\"3.5\" fill=\"" + accuracy_colour +
               "\"><title>" + html_escape(known[i]->date) + ": " + fixed1(*accuracy_of(*known[i])) +
               " errors per 100 characters</title></circle>\n";
    }
    return svg + "</svg>\n";
}

std::string results_table(const std::vector<const ResultRow*>& rows, const ExerciseTitles& titles) {
    std::string html = "<details><summary>" + std::to_string(rows.size()) +
                       (rows.size() == 1 ? " result" : " results") +
                       "</summary>\n<table>\n<thead><tr><th>Date</th><th>Slot</th><th>Exercise</th>"
                       "<th>Title</th><th>Speed</th><th>Target</th><th>Errors</th>"
                       "<th>Errors per 100 characters</th></tr></thead>\n<tbody>\n";
    for (const ResultRow* r : rows) {
        const auto a = accuracy_of(*r);
        // An empty date, a slot of 0 and an unknown rate become empty cells, so a reader does not
        // take them for real zeros.
        html += "<tr><td>" + html_escape(r->date) + "</td><td class=\"n\">" +
                (r->slot == 0 ? std::string() : std::to_string(r->slot)) + "</td><td class=\"n\">" +
                std::to_string(r->exercise) + "</td><td>" +
                html_escape(title_of(titles, r->exercise)) + "</td><td class=\"n\">" +
                std::to_string(r->speed) + "</td><td class=\"n\">" +
                std::to_string(target_speed_of(r->exercise)) + "</td><td class=\"n\">" +
                std::to_string(r->errors) + "</td><td class=\"n\">" + (a ? fixed1(*a) : "") +
                "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n</details>\n";
}

// Seconds since 1970 (UTC) of 00:00 on the Monday of `now`'s week, in its time zone.
long long week_start(const LocalTime& now) {
    using namespace std::chrono;
    const sys_days today{year{now.year} / now.month / now.day};
    // iso_encoding counts Monday as 1 and Sunday as 7, so Monday goes back 0 days, Thursday 3 and
    // Sunday 6.
    const sys_days monday = today - days{weekday{today}.iso_encoding() - 1};
    // Local midnight comes earlier in UTC when the zone is ahead: with an offset of 120 minutes
    // the week starts on Sunday at 22:00 UTC, 7200 seconds before the UTC midnight.
    return static_cast<long long>(monday.time_since_epoch().count()) * 86400 -
           now.utc_offset_minutes * 60LL;
}

// Picks the Monday by the same rule as week_start, so the date in the summary matches the count
// beside it. No offset is applied, as this is the local calendar date.
std::string monday_text(const LocalTime& now) {
    using namespace std::chrono;
    const sys_days today{year{now.year} / now.month / now.day};
    const year_month_day m{today - days{weekday{today}.iso_encoding() - 1}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(m.year()),
                  static_cast<unsigned>(m.month()), static_cast<unsigned>(m.day()));
    return text;
}

}  // namespace

std::string lab_html(const std::vector<ClassRecords>& classes, const LocalTime& now) {
    std::vector<std::vector<ResultRow>> rows_by_class;
    std::vector<ResultRow> all;
    for (const ClassRecords& c : classes) {
        // Has the same index as classes. The combined list serves the scale and the summary, while
        // the per-class rows serve the sections and must not change once pointers to them are
        // taken.
        rows_by_class.push_back(result_rows(c));
        all.insert(all.end(), rows_by_class.back().begin(), rows_by_class.back().end());
    }
    // One scale from the results of all classes, so charts can be compared across students and
    // classes.
    const PageScale scale = page_scale(all);
    const bool several = classes.size() > 1;
    std::string names;
    for (const ClassRecords& c : classes) names += (names.empty() ? "" : ", ") + c.name;
    const std::string heading = (several ? "Lab register: " : "Class register: ") + names;

    // The summary.
    const long long now_s = utc_seconds(iso_8601(now)).value_or(0);
    const long long monday_s = week_start(now);
    int students = 0;
    std::size_t this_week = 0;
    std::vector<int> speeds;
    for (const ResultRow& r : all) {
        // The median counts undated results and those of former students too, whereas the week's
        // count needs a date.
        speeds.push_back(r.speed);
        const auto t = r.date.empty() ? std::nullopt : utc_seconds(r.date);
        if (t && *t >= monday_s) ++this_week;
    }
    std::string idle;
    // Goes through the registers, so former students are not listed as idle. Searching only the
    // rows of the same class keeps equal names in two classes apart.
    for (std::size_t c = 0; c < classes.size(); ++c) {
        for (const Student& s : classes[c].table) {
            if (s.name.empty()) continue;
            ++students;
            std::optional<long long> last;
            for (const ResultRow& r : rows_by_class[c]) {
                if (r.student != s.name || r.date.empty()) continue;
                if (const auto t = utc_seconds(r.date)) last = std::max(last.value_or(*t), *t);
            }
            // Seven times 24 hours back from now, unlike the week above, which starts on Monday. A
            // student without any dated result has no last time and is listed as well.
            if (last && *last >= now_s - 7LL * 86400) continue;
            // Names are escaped here because the finished list goes into the page as markup. The
            // heading is different: it is kept plain and escaped where it is used.
            idle += (idle.empty() ? "" : ", ") + html_escape(s.name) +
                    (several ? " (" + html_escape(classes[c].name) + ")" : "");
        }
    }
    std::string median = "none yet";
    if (!speeds.empty()) {
        std::sort(speeds.begin(), speeds.end());
        const std::size_t n = speeds.size();
        // The middle speed, or the mean of the two middle ones: 20, 25, 30 and 35 give 55 / 2.0 =
        // 27.5. The 2.0 keeps the half that whole-number division would drop. Needs the sorted
        // list.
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
        "</style>\n</head>\n<body>\n<h1>" +
        html_escape(heading) + "</h1>\n<p>As of " + html_escape(iso_8601(now)) +
        ". Every chart has the same scale: speed 0 to " + std::to_string(scale.speed_top) +
        " words per minute, errors per 100 characters 0 to " + num(scale.accuracy_top) +
        ".</p>\n<table class=\"summary\">\n<tr><th>Students</th><td class=\"n\">" +
        std::to_string(students) + "</td></tr>\n<tr><th>Results this week (since Monday " +
        monday_text(now) + ")</th><td class=\"n\">" + std::to_string(this_week) +
        "</td></tr>\n<tr><th>Median speed of all results</th><td class=\"n\">" + median +
        "</td></tr>\n<tr><th>Not typed for 7 days</th><td>" + (idle.empty() ? "nobody" : idle) +
        "</td></tr>\n</table>\n";

    for (std::size_t c = 0; c < classes.size(); ++c) {
        // Names with results come first, in the order of result_rows, including former students.
        // Register students without results follow, so they get a section too.
        std::vector<std::string> order;
        for (const ResultRow& r : rows_by_class[c]) {
            if (std::find(order.begin(), order.end(), r.student) == order.end())
                order.push_back(r.student);
        }
        for (const Student& s : classes[c].table) {
            if (!s.name.empty() && std::find(order.begin(), order.end(), s.name) == order.end())
                order.push_back(s.name);
        }
        for (const std::string& name : order) {
            std::vector<const ResultRow*> own;
            bool in_register = find_student(classes[c].table, name) != 0;
            for (const ResultRow& r : rows_by_class[c]) {
                if (r.student == name) own.push_back(&r);
            }
            // Kept plain, since svg_open escapes it for the chart labels. The heading below
            // escapes name and class separately because it mixes them with tags.
            const std::string who = name + (several ? " (class " + classes[c].name + ")" : "");
            html += "<section>\n<h2>" + html_escape(name) +
                    (several ? " <small>class " + html_escape(classes[c].name) + "</small>" : "") +
                    (in_register ? "" : " <small>(no longer in the register)</small>") + "</h2>\n";
            if (own.empty()) {
                // Closes the section itself, as the continue skips the closing tag written with
                // the charts.
                html += "<p>No results yet.</p>\n</section>\n";
                continue;
            }
            html += "<div class=\"charts\">\n" +
                    speed_chart_of(own, classes[c].titles, scale, who) +
                    accuracy_chart_of(own, scale, who) + "</div>\n" +
                    results_table(own, classes[c].titles) + "</section>\n";
        }
    }
    html += "<footer><p>Written by clavitor " CLAVITOR_VERSION ".</p></footer>\n";
    html += "</body>\n</html>\n";
    return html;
}

// The first six columns are those of register_csv, and date and class are added at the end, so a
// reader that goes by column position still finds the old ones. Titles come from each row's own
// class.
std::string lab_csv(const std::vector<ClassRecords>& classes) {
    std::string csv = "student,slot,exercise,title,speed,errors,date,class\r\n";
    for (const ClassRecords& c : classes) {
        for (const ResultRow& r : result_rows(c)) {
            csv += csv_field(r.student) + "," + (r.slot == 0 ? "" : std::to_string(r.slot)) + "," +
                   std::to_string(r.exercise) + "," + csv_field(title_of(c.titles, r.exercise)) +
                   "," + std::to_string(r.speed) + "," + std::to_string(r.errors) + "," + r.date +
                   "," + csv_field(c.name) + "\r\n";
        }
    }
    return csv;
}

namespace {

// What a class directory holds for the export; an error message on failure.
std::optional<std::string> read_class(const std::filesystem::path& dir, ClassRecords& out) {
    try {
        Disk disk(dir);
        out.table = read_progress(disk);
        out.titles = read_sub_menu(disk);
        // Without a log the history stays unset, which differs from a history with no lines:
        // export_register chooses the plain export only when it is unset.
        if (const auto log = disk.read_log(history_file)) out.history = parse_history(*log);
    } catch (const Failure& f) {
        const std::string file = f.file().empty() ? "a class file" : f.file();
        return "cannot read " + file + " in " + dir.string() + ": " + f.what();
    }
    std::error_code ec;
    // Made absolute first, so that a relative path such as a single dot still leads to a named
    // directory. The error code form does not throw on a system error, and the path as given then
    // serves instead.
    const std::filesystem::path full = std::filesystem::absolute(dir, ec);
    out.name = class_name(ec ? dir : full);
    return std::nullopt;
}

}  // namespace

Export export_register(const std::filesystem::path& class_dir,
                       const std::optional<std::string>& path, const std::vector<std::string>& dirs,
                       const LocalTime& now) {
    Export result;
    // Directories named by the caller win. Without them the lab's classes are taken when class_dir
    // holds a lab, and otherwise class_dir itself.
    std::vector<std::filesystem::path> wanted(dirs.begin(), dirs.end());
    bool in_lab = false;
    if (wanted.empty()) {
        try {
            Disk here(class_dir);
            if (const std::optional<Lab> lab = read_lab(here)) {
                wanted = lab->classes;
                in_lab = true;
            }
        } catch (const Failure& f) {
            result.error = "cannot read " + std::string(lab_file) + " in " + class_dir.string() +
                           ": " + f.what();
            return result;
        }
        if (!in_lab) wanted.push_back(class_dir);
    }
    // Record i belongs to wanted[i]. Every class is read before the output file is opened, so a
    // class that cannot be read leaves an earlier export untouched.
    std::vector<ClassRecords> classes(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (auto error = read_class(wanted[i], classes[i])) {
            result.error = *error;
            return result;
        }
    }
    // A class on its own without a history is exported as it always was.
    const bool as_before = dirs.empty() && !in_lab && !classes.front().history;
    // The format depends on the file name alone; without a path the text is CSV.
    const bool html = path && ends_with_html(*path);
    std::string text;
    // Reading the first class is sound here: as_before rules out a lab, and outside a lab the list
    // of directories has at least one entry.
    if (as_before) {
        text = html ? register_html(classes.front().table, classes.front().titles)
                    : register_csv(classes.front().table, classes.front().titles);
    } else {
        text = html ? lab_html(classes, now) : lab_csv(classes);
    }
    if (!path) {
        // The text is handed back only in this case. With a path the caller gets an empty error on
        // success, or the message.
        result.text = std::move(text);
        return result;
    }
    // Binary mode keeps the CR LF of the CSV as written; text mode on Windows would add another
    // CR. An existing file is replaced.
    std::FILE* out = std::fopen(path->c_str(), "wb");
    bool written = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Buffered data may reach the disk only on closing, so a full disk can show up here first. A
    // failed close therefore counts as a failed write even when fwrite took every byte.
    if (out != nullptr && std::fclose(out) != 0) written = false;
    if (!written) result.error = "cannot write " + *path;
    return result;
}

}  // namespace clv
