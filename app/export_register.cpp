// The class register as CSV or as one HTML page with inline SVG charts.
#include "app/export_register.h"

#include <algorithm>
#include <cstdio>

#include "common/cp437.h"
#include "common/disk.h"
#include "common/failure.h"

namespace clv {

namespace {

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
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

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

constexpr int chart_width = 640;
constexpr int chart_height = 220;
constexpr int margin_left = 40;
constexpr int margin_bottom = 40;
constexpr int margin_top = 16;

// Speed over the student's recorded slots: a line through one point per slot,
// each point with its title as a tooltip and the slot number below it.
std::string speed_chart(const std::vector<Row>& rows, const ExerciseTitles& titles) {
    int top_speed = 10;
    for (const Row& r : rows) top_speed = std::max(top_speed, r.result->speed);
    top_speed = (top_speed + 9) / 10 * 10;
    const int plot_w = chart_width - margin_left - 16;
    const int plot_h = chart_height - margin_top - margin_bottom;
    const int step = rows.size() > 1 ? plot_w / static_cast<int>(rows.size() - 1) : 0;
    auto x_of = [&](std::size_t i) {
        return margin_left + (rows.size() > 1 ? static_cast<int>(i) * step : plot_w / 2);
    };
    auto y_of = [&](int speed) {
        return margin_top + plot_h - std::max(speed, 0) * plot_h / top_speed;
    };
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
    for (const Row& r : rows) {
        svg += "<li value=\"" + std::to_string(r.slot) + "\">" +
               html_escape(title_of(titles, r.result->exercise)) + ": " +
               std::to_string(r.result->speed) + "</li>\n";
    }
    svg += "</ol>\n";
    return svg;
}

bool ends_with_html(const std::string& path) {
    std::string lower = path;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.ends_with(".html");
}

}  // namespace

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
            if (r.student == &student) own.push_back(r);
        }
        if (own.empty()) continue;
        html += "<section>\n<h2>" + html_escape(student.name) + "</h2>\n" +
                speed_chart(own, titles) + "</section>\n";
    }
    html += "<footer><p>Written by clavitor " CLAVITOR_VERSION ".</p></footer>\n";
    html += "</body>\n</html>\n";
    return html;
}

Export export_register(const std::filesystem::path& class_dir,
                       const std::optional<std::string>& path) {
    Export result;
    StudentTable table{};
    ExerciseTitles titles{};
    try {
        Disk disk(class_dir);
        table = read_progress(disk);
        titles = read_sub_menu(disk);
    } catch (const Failure& f) {
        const std::string file = f.file().empty() ? "a class file" : f.file();
        result.error = "cannot read " + file + " in " + class_dir.string() + ": " + f.what();
        return result;
    }
    const bool html = path && ends_with_html(*path);
    std::string text = html ? register_html(table, titles) : register_csv(table, titles);
    if (!path) {
        result.text = std::move(text);
        return result;
    }
    std::FILE* out = std::fopen(path->c_str(), "wb");
    bool written = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (out != nullptr && std::fclose(out) != 0) written = false;
    if (!written) result.error = "cannot write " + *path;
    return result;
}

}  // namespace clv
