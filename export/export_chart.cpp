// SPDX-License-Identifier: MIT
// The register export's charts: inline SVG, no script, drawn by one routine.
#include "export/export_chart.h"

#include <algorithm>

#include "classdir/history.h"
#include "classdir/needs_help.h"
#include "machine/rounding.h"

namespace clv {

namespace {

// Turns results into SVG text with fixed geometry and a given width. page_scale reads a page's
// rows once for the date range and the tops of both value axes; date_positions and day_labels turn
// that scale into places across and labels. svg_chart draws a filled Chart: frame and marks, then
// lines, then dots, with y_of giving the height in each case. svg_trend has its own small
// geometry. Nothing is kept between calls, so places and labels fit a chart only when made with
// its width and the same PageScale.
constexpr int plot_top = 14;
constexpr int plot_bottom = 184;
constexpr int plot_left = 44;
constexpr int chart_h = 222;
constexpr int undated_band = 70;  // the left part of a chart, for results without a date

// The right edge of the plot of a chart `width` wide.
int right_of(int width) { return width - 12; }

// Where the dated results begin across the plot.
int dated_left(const PageScale& p) {
    // With a band the dated results start at 124, clear of its right edge at 115; without one they
    // start at 52.
    return p.undated ? plot_left + undated_band + 10 : plot_left + 8;
}

// The top of a scale that the ordinary values fill: the largest value not far
// above the rest. Far above is more than three times the upper quartile and
// more than three times the distance between the quartiles above it.
double ordinary_top(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // With four values or fewer the upper quartile is the largest value itself, so no speed is
    // left out of so small a group.
    const double q1 = values[n / 4], q3 = values[(3 * n) / 4 < n ? (3 * n) / 4 : n - 1];
    // For 20, 22, 24, 26, 28, 30, 32, 200 the quartiles are 24 and 32, the fence is the larger of
    // 56 and 96, and the top is 32. The second term keeps closely bunched values from making a
    // slightly higher one count as far above.
    const double fence = std::max(q3 + 3 * (q3 - q1), 3 * q3);
    double top = values.front();
    for (double v : values) {
        // The values are sorted, so the last one to pass is the largest within the fence.
        if (v <= fence) top = v;
    }
    return top;
}

int y_of(double value, double top) {
    const double v = std::clamp(value, 0.0, top);
    // SVG heights grow downwards, hence the subtraction: 15 on a scale to 30 is 85 up, at y 99.
    // `top` must be above zero, as it is the divisor.
    return plot_bottom - static_cast<int>(round_half_away(v * (plot_bottom - plot_top) / top));
}

std::string text_at(int x, int y, const ChartLabel::Anchor anchor, const std::string& css_class,
                    const std::string& text) {
    std::string svg = "<text";
    if (!css_class.empty()) svg += " class=\"" + css_class + "\"";
    svg += " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"";
    if (anchor == ChartLabel::Anchor::Middle) svg += " text-anchor=\"middle\"";
    if (anchor == ChartLabel::Anchor::End) svg += " text-anchor=\"end\"";
    return svg + " font-size=\"11\">" + html_escape(text) + "</text>\n";
}

// The frame and the value axis with three marks; results without a date sit
// in a grey band at the left, which has no date.
std::string axes(const Chart& c) {
    const int right = right_of(c.width);
    std::string svg = "<rect x=\"" + std::to_string(plot_left) + "\" y=\"" +
                      std::to_string(plot_top) + "\" width=\"" + std::to_string(right - plot_left) +
                      "\" height=\"" + std::to_string(plot_bottom - plot_top) +
                      "\" fill=\"#fff\" stroke=\"#999\"/>\n";
    if (c.undated_band) {
        svg += "<rect class=\"undated\" x=\"" + std::to_string(plot_left + 1) + "\" y=\"" +
               std::to_string(plot_top + 1) + "\" width=\"" + std::to_string(undated_band) +
               "\" height=\"" + std::to_string(plot_bottom - plot_top - 2) +
               "\" fill=\"#eee\"><title>Results from before the history: no date</title></rect>\n";
    }
    for (double v : {0.0, c.top / 2, c.top}) {
        // The marks go through the same mapping as the results, so they stand at 184, 99 and 14
        // and a dot can be read against them.
        const int y = y_of(v, c.top);
        svg += "<line x1=\"" + std::to_string(plot_left) + "\" y1=\"" + std::to_string(y) +
               "\" x2=\"" + std::to_string(right) + "\" y2=\"" + std::to_string(y) +
               "\" stroke=\"#e4e4e4\"/>\n";
        svg += text_at(plot_left - 6, y + 4, ChartLabel::Anchor::End, "", num(v));
    }
    for (const ChartLabel& l : c.below)
        svg += text_at(l.x, plot_bottom + 16, l.anchor, l.css_class, l.text);
    svg += text_at((plot_left + right) / 2, chart_h - 6, ChartLabel::Anchor::Middle, "", c.caption);
    return svg;
}

std::string line_of(const ChartSeries& s, double top) {
    std::string pts;
    if (s.points.size() == 1) {
        // One result: a short level line, so the series shows.
        const int x = s.points[0].x, y = y_of(s.points[0].value, top);
        pts = std::to_string(x - 8) + "," + std::to_string(y) + " " + std::to_string(x + 8) + "," +
              std::to_string(y);
    } else {
        for (const ChartPoint& p : s.points) {
            if (!pts.empty()) pts += ' ';
            pts += std::to_string(p.x) + "," + std::to_string(y_of(p.value, top));
        }
    }
    return "<polyline fill=\"none\" stroke=\"" + std::string(s.colour) + "\" stroke-width=\"2\"" +
           (s.dashed ? " stroke-dasharray=\"6 4\"" : "") + " points=\"" + pts + "\"/>\n";
}

// A result's dot with its tooltip; one above the scale stands at the top edge
// with a triangle over it pointing up.
std::string dot(const ChartPoint& p, const char* colour, double top) {
    // Tested on the raw value, since y_of clamps it and the height no longer tells a result at the
    // top from one above it.
    const bool over_top = p.value > top;
    const int y = y_of(p.value, top);
    const std::string tooltip = html_escape(p.tooltip) + (over_top ? " (above the scale)" : "");
    std::string svg = "<circle cx=\"" + std::to_string(p.x) + "\" cy=\"" + std::to_string(y) +
                      "\" r=\"3.5\" fill=\"" + colour + "\"><title>" + tooltip +
                      "</title></circle>\n";
    if (over_top) {
        // The triangle's base is 5 above the dot's centre and its tip 12 above; at the top edge, y
        // 14, the tip is at 2, still inside the drawing.
        svg += "<path class=\"above\" d=\"M" + std::to_string(p.x - 4) + " " +
               std::to_string(y - 5) + "h8l-4 -7z\" fill=\"" + colour + "\"><title>" + tooltip +
               "</title></path>\n";
    }
    return svg;
}

}  // namespace

std::string svg_chart(const Chart& c) {
    std::string svg = "<svg class=\"chart " + c.css_class +
                      "\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(c.width) +
                      "\" height=\"" + std::to_string(chart_h) + "\" viewBox=\"0 0 " +
                      std::to_string(c.width) + " " + std::to_string(chart_h) +
                      "\" role=\"img\" aria-label=\"" + html_escape(c.label) + "\">\n";
    svg += axes(c);
    for (const ChartSeries& s : c.series) svg += line_of(s, c.top);
    // A second pass, so that no series' line is painted over another's dots.
    for (const ChartSeries& s : c.series) {
        if (s.dashed) continue;
        for (const ChartPoint& p : s.points) svg += dot(p, s.colour, c.top);
    }
    return svg + "</svg>\n";
}

std::string svg_trend(const std::vector<double>& values, double top, const std::string& label) {
    constexpr int w = 100, h = 24, pad = 3;
    std::string svg = "<svg class=\"trend\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " +
                      std::to_string(w) + " " + std::to_string(h) +
                      "\" role=\"img\" aria-label=\"" + html_escape(label) + "\">\n";
    // Must come before the drawing below, which divides by `top` and takes the last value.
    if (values.empty() || top <= 0) return svg + "</svg>\n";
    auto x_of = [&](std::size_t i) {
        // Three values stand at 3, 50 and 97; a single one takes the middle, as its divisor would
        // be zero.
        return values.size() == 1 ? w / 2
                                  : pad + static_cast<int>(i) * (w - 2 * pad) /
                                              static_cast<int>(values.size() - 1);
    };
    auto y_at = [&](double v) {
        const double c = std::clamp(v, 0.0, top);
        return h - pad - static_cast<int>(round_half_away(c * (h - 2 * pad) / top));
    };
    std::string pts;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!pts.empty()) pts += ' ';
        pts += std::to_string(x_of(i)) + "," + std::to_string(y_at(values[i]));
    }
    if (values.size() > 1) {
        svg += "<polyline fill=\"none\" stroke=\"#2a6fdb\" stroke-width=\"1.5\" points=\"" + pts +
               "\"/>\n";
    }
    return svg + "<circle cx=\"" + std::to_string(x_of(values.size() - 1)) + "\" cy=\"" +
           std::to_string(y_at(values.back())) + "\" r=\"2.5\" fill=\"#2a6fdb\"/>\n</svg>\n";
}

int speed_scale_top(const std::vector<double>& speeds, int at_least) {
    const int top = std::max(at_least, static_cast<int>(ordinary_top(speeds)));
    // Adds 5 for headroom, and 9 so that the whole-number division rounds up: 45 gives 50, 46
    // gives 60.
    return std::max(10, (top + 5 + 9) / 10 * 10);
}

std::vector<int> even_positions(std::size_t count, int width) {
    const int left = plot_left + 8, right = right_of(width);
    std::vector<int> xs;
    for (std::size_t i = 0; i < count; ++i) {
        // On a chart 612 wide three places are 52, 326 and 600. Multiplying before dividing keeps
        // the rounding loss from adding up across the row.
        xs.push_back(count == 1 ? (left + right) / 2
                                : left + static_cast<int>(i) * (right - left) /
                                             static_cast<int>(count - 1));
    }
    return xs;
}

PageScale page_scale(const std::vector<ResultRow>& rows) {
    PageScale p;
    std::vector<double> speeds, accuracies;
    int top_target = 0;
    std::string first, last;
    for (const ResultRow& r : rows) {
        speeds.push_back(r.speed);
        top_target = std::max(top_target, exercise_target_speed(r.exercise));
        // A row without an error rate is left out of the accuracy scale but still counts for speed
        // and dates.
        if (const auto a = errors_per_100(r)) accuracies.push_back(*a);
        const auto t = r.date.empty() ? std::nullopt : utc_seconds(r.date);
        if (!t) {
            p.undated = true;
            continue;
        }
        // Until `dated` is set, t_min and t_max hold only their initial zeros, so the first dated
        // row is taken whatever its time. That is why the flag is set last, after both tests.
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
    p.speed_top = speed_scale_top(speeds, top_target);
    // Up to a multiple of 5, in whole numbers: the program needs no maths library.
    const double top_accuracy = ordinary_top(accuracies);
    // 12.5 gives 2, then 3 as 10 falls short, so the top is 15; an exact 10 stays 10, and no
    // accuracies at all gives 5.
    int fives = static_cast<int>(top_accuracy / 5);
    if (fives * 5 < top_accuracy) ++fives;
    p.accuracy_top = std::max(5.0, fives * 5.0);
    return p;
}

std::vector<int> date_positions(const std::vector<const ResultRow*>& rows, const PageScale& p,
                                int width) {
    const int right = right_of(width);
    const int left = dated_left(p);
    // When no result on the page has a date, the undated ones spread over the whole plot instead
    // of the band.
    const int band_right = p.dated ? plot_left + undated_band : right;
    std::size_t undated_count = 0;
    for (const ResultRow* r : rows) undated_count += r->date.empty() ? 1 : 0;
    std::vector<int> xs;
    std::size_t k = 0;
    for (const ResultRow* r : rows) {
        const auto t = r->date.empty() ? std::nullopt : utc_seconds(r->date);
        if (!t) {
            ++k;
            // Dividing by one more than the count keeps results off both edges: two undated ones
            // in the band from 44 to 114 stand at 67 and 90.
            xs.push_back(plot_left +
                         static_cast<int>(static_cast<long long>(k) * (band_right - plot_left) /
                                          static_cast<long long>(undated_count + 1)));
        } else if (p.t_max == p.t_min) {
            // A single moment has no span to divide by, so its results stand in the middle.
            xs.push_back((left + right) / 2);
        } else {
            // `p` must come from a page that includes these rows, or a date outside its range
            // lands outside the plot.
            xs.push_back(left +
                         static_cast<int>((*t - p.t_min) * (right - left) / (p.t_max - p.t_min)));
        }
    }
    return xs;
}

std::vector<ChartLabel> day_labels(const PageScale& p, int width) {
    if (!p.dated) return {};
    const int right = right_of(width);
    const int left = dated_left(p);
    // Compares days, not times: results from different hours of one day still spread across the
    // plot above a single centred label.
    if (p.first_day == p.last_day)
        return {{(left + right) / 2, p.first_day, ChartLabel::Anchor::Middle, "day"}};
    return {{left, p.first_day, ChartLabel::Anchor::Start, "day"},
            {right, p.last_day, ChartLabel::Anchor::End, "day"}};
}

}  // namespace clv
