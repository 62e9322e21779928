// SPDX-License-Identifier: MIT
// The register export's charts: inline SVG, no script, one scale for a page.
#include "export/export_chart.h"

#include <algorithm>
#include <cstdio>

#include "classdir/history.h"
#include "machine/rounding.h"

namespace clv {

namespace {

constexpr int chart_width = 640;
constexpr int chart_height = 220;
constexpr int margin_left = 40;
constexpr int margin_bottom = 40;
constexpr int margin_top = 16;

}  // namespace

std::string slot_speed_chart(const std::vector<Row>& rows, const ExerciseTitles& titles) {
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
    const std::string name = html_escape(shown_text(rows.front().student->name));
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

namespace {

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

// The top of a scale that the ordinary values fill: the largest value not far
// above the rest. Far above is more than three times the upper quartile and
// more than three times the distance between the quartiles above it.
double ordinary_top(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double q1 = values[n / 4], q3 = values[(3 * n) / 4 < n ? (3 * n) / 4 : n - 1];
    const double fence = std::max(q3 + 3 * (q3 - q1), 3 * q3);
    double top = values.front();
    for (double v : values) {
        if (v <= fence) top = v;
    }
    return top;
}

bool above(double value, double top) { return value > top; }

// Where on a chart `width` wide each of `rows` goes: the undated ones evenly in
// the band at the left (when the page has any), the dated ones by their date.
std::vector<int> x_positions(const std::vector<const ResultRow*>& rows, const PageScale& p,
                             int width) {
    const int right = width - 12;
    const int dated_left = p.undated ? plot_left + undated_band + 10 : plot_left + 8;
    const int band_right = p.dated ? plot_left + undated_band : right;
    std::size_t undated_count = 0;
    for (const ResultRow* r : rows) undated_count += r->date.empty() ? 1 : 0;
    std::vector<int> xs;
    std::size_t k = 0;
    for (const ResultRow* r : rows) {
        const auto t = r->date.empty() ? std::nullopt : utc_seconds(r->date);
        if (!t) {
            ++k;
            xs.push_back(plot_left +
                         static_cast<int>(static_cast<long long>(k) * (band_right - plot_left) /
                                          static_cast<long long>(undated_count + 1)));
        } else if (p.t_max == p.t_min) {
            xs.push_back((dated_left + right) / 2);
        } else {
            xs.push_back(dated_left + static_cast<int>((*t - p.t_min) * (right - dated_left) /
                                                       (p.t_max - p.t_min)));
        }
    }
    return xs;
}

int y_of(double value, double top) {
    const double v = std::clamp(value, 0.0, top);
    return plot_bottom - static_cast<int>(round_half_away(v * (plot_bottom - plot_top) / top));
}

std::string svg_open(const std::string& css_class, int width, const std::string& label) {
    return "<svg class=\"chart " + css_class + "\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(chart_h) + "\" viewBox=\"0 0 " +
           std::to_string(width) + " " + std::to_string(chart_h) + "\" role=\"img\" aria-label=\"" +
           html_escape(label) + "\">\n";
}

// The frame, the value axis with three marks, and the first and last day below;
// results without a date sit in a grey band at the left, which has no date.
std::string chart_axes(int width, double top, const PageScale& p, const std::string& unit) {
    const int right = width - 12;
    std::string svg = "<rect x=\"" + std::to_string(plot_left) + "\" y=\"" +
                      std::to_string(plot_top) + "\" width=\"" + std::to_string(right - plot_left) +
                      "\" height=\"" + std::to_string(plot_bottom - plot_top) +
                      "\" fill=\"#fff\" stroke=\"#999\"/>\n";
    if (p.undated && p.dated) {
        svg += "<rect class=\"undated\" x=\"" + std::to_string(plot_left + 1) + "\" y=\"" +
               std::to_string(plot_top + 1) + "\" width=\"" + std::to_string(undated_band) +
               "\" height=\"" + std::to_string(plot_bottom - plot_top - 2) +
               "\" fill=\"#eee\"><title>Results from before the history: no date</title></rect>\n";
    }
    for (double v : {0.0, top / 2, top}) {
        const int y = y_of(v, top);
        svg += "<line x1=\"" + std::to_string(plot_left) + "\" y1=\"" + std::to_string(y) +
               "\" x2=\"" + std::to_string(right) + "\" y2=\"" + std::to_string(y) +
               "\" stroke=\"#e4e4e4\"/>\n<text x=\"" + std::to_string(plot_left - 6) + "\" y=\"" +
               std::to_string(y + 4) + "\" text-anchor=\"end\" font-size=\"11\">" + num(v) +
               "</text>\n";
    }
    const int label_y = plot_bottom + 16;
    if (p.dated) {
        const int dated_left = p.undated ? plot_left + undated_band + 10 : plot_left + 8;
        if (p.first_day == p.last_day) {
            svg += "<text class=\"day\" x=\"" + std::to_string((dated_left + right) / 2) +
                   "\" y=\"" + std::to_string(label_y) +
                   "\" text-anchor=\"middle\" font-size=\"11\">" + html_escape(p.first_day) +
                   "</text>\n";
        } else {
            svg += "<text class=\"day\" x=\"" + std::to_string(dated_left) + "\" y=\"" +
                   std::to_string(label_y) + "\" font-size=\"11\">" + html_escape(p.first_day) +
                   "</text>\n<text class=\"day\" x=\"" + std::to_string(right) + "\" y=\"" +
                   std::to_string(label_y) + "\" text-anchor=\"end\" font-size=\"11\">" +
                   html_escape(p.last_day) + "</text>\n";
        }
    }
    svg += "<text x=\"" + std::to_string((plot_left + right) / 2) + "\" y=\"" +
           std::to_string(chart_h - 6) + "\" text-anchor=\"middle\" font-size=\"11\">" + unit +
           (p.undated && p.dated ? "; grey: no date" : "") + "</text>\n";
    return svg;
}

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

// A result's dot with its tooltip; one above the scale stands at the top edge
// with a triangle over it pointing up.
std::string dot(int x, int y, const char* colour, bool over_top, const std::string& tooltip) {
    std::string svg = "<circle cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) +
                      "\" r=\"3.5\" fill=\"" + colour + "\"><title>" + tooltip +
                      (over_top ? " (above the scale)" : "") + "</title></circle>\n";
    if (over_top) {
        svg += "<path class=\"above\" d=\"M" + std::to_string(x - 4) + " " + std::to_string(y - 5) +
               "h8l-4 -7z\" fill=\"" + colour + "\"><title>" + tooltip +
               " (above the scale)</title></path>\n";
    }
    return svg;
}

}  // namespace

PageScale page_scale(const std::vector<ResultRow>& rows) {
    PageScale p;
    std::vector<double> speeds, accuracies;
    int top_target = 0;
    std::string first, last;
    for (const ResultRow& r : rows) {
        speeds.push_back(r.speed);
        top_target = std::max(top_target, target_speed_of(r.exercise));
        if (const auto a = errors_per_100(r)) accuracies.push_back(*a);
        const auto t = r.date.empty() ? std::nullopt : utc_seconds(r.date);
        if (!t) {
            p.undated = true;
            continue;
        }
        if (!p.dated || *t < p.t_min) {
            p.t_min = *t;
            first = r.date;
        }
        if (!p.dated || *t > p.t_max) {
            p.t_max = *t;
            last = r.date;
        }
        p.dated = true;
    }
    // The day as the result recorded it, in its own time zone.
    p.first_day = first.substr(0, 10);
    p.last_day = last.substr(0, 10);
    const int top_speed = std::max(top_target, static_cast<int>(ordinary_top(speeds)));
    p.speed_top = std::max(10, (top_speed + 5 + 9) / 10 * 10);
    // Up to a multiple of 5, in whole numbers: the program needs no maths library.
    const double top_accuracy = ordinary_top(accuracies);
    int fives = static_cast<int>(top_accuracy / 5);
    if (fives * 5 < top_accuracy) ++fives;
    p.accuracy_top = std::max(5.0, fives * 5.0);
    return p;
}

std::string speed_chart(const std::vector<const ResultRow*>& rows, const ExerciseTitles& titles,
                        const PageScale& p, const std::string& who) {
    const std::vector<int> xs = x_positions(rows, p, speed_w);
    std::string svg = svg_open("speed", speed_w, "Speed of " + who + " over date");
    svg += chart_axes(speed_w, p.speed_top, p, "speed in words per minute; dashed: target speed");
    std::vector<std::pair<int, int>> speed, target;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        speed.emplace_back(xs[i], y_of(rows[i]->speed, p.speed_top));
        target.emplace_back(xs[i], y_of(target_speed_of(rows[i]->exercise), p.speed_top));
    }
    svg += polyline(target, target_colour, " stroke-dasharray=\"6 4\"");
    svg += polyline(speed, speed_colour, "");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ResultRow& r = *rows[i];
        svg += dot(xs[i], speed[i].second, speed_colour, above(r.speed, p.speed_top),
                   (r.date.empty() ? std::string() : html_escape(r.date) + ": ") +
                       html_escape(title_of(titles, r.exercise)) + ", " + std::to_string(r.speed) +
                       " words per minute (target " + std::to_string(target_speed_of(r.exercise)) +
                       ")");
    }
    return svg + "</svg>\n";
}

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
    dated_only.undated = false;
    const std::vector<int> xs = x_positions(known, dated_only, accuracy_w);
    std::string svg =
        svg_open("accuracy", accuracy_w, "Errors per 100 characters of " + who + " over date");
    svg += chart_axes(accuracy_w, p.accuracy_top, dated_only, "errors per 100 characters typed");
    std::vector<std::pair<int, int>> points;
    for (std::size_t i = 0; i < known.size(); ++i)
        points.emplace_back(xs[i], y_of(*errors_per_100(*known[i]), p.accuracy_top));
    svg += polyline(points, accuracy_colour, "");
    for (std::size_t i = 0; i < known.size(); ++i) {
        const double a = *errors_per_100(*known[i]);
        svg += dot(points[i].first, points[i].second, accuracy_colour, above(a, p.accuracy_top),
                   html_escape(known[i]->date) + ": " + fixed1(a) + " errors per 100 characters");
    }
    return svg + "</svg>\n";
}

}  // namespace clv
