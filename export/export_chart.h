// SPDX-License-Identifier: MIT
// The inline SVG charts of the register export's pages: one drawing routine
// for every chart, with one value axis, one scale and one way of marking a
// result above it; the pages say only what goes where.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "export/export_text.h"

namespace clv {

// One result on a chart: where it goes across, its value, and its tooltip
// (plain text).
struct ChartPoint {
    int x = 0;
    double value = 0;
    std::string tooltip;
};

// A series: a line through its points, and a dot a point unless it is dashed
// (a line to compare with, such as the target speed).
struct ChartSeries {
    const char* colour = "#000";
    std::vector<ChartPoint> points;
    bool dashed = false;
};

// A label under the plot (a date, a slot number).
struct ChartLabel {
    enum class Anchor { Start, Middle, End };
    int x = 0;
    std::string text;
    Anchor anchor = Anchor::Middle;
    std::string css_class;  // empty: none
};

// A whole chart: the frame, the value axis from 0 to `top` with three marks,
// the labels under it and the caption, then the series in order (their lines
// first, then their dots). A value above `top` stands at the top edge under a
// triangle, its tooltip saying so. With `undated_band`, the left part of the
// plot is grey, for results without a date.
struct Chart {
    std::string css_class;  // "chart NAME" on the svg element
    int width = 0;
    std::string label;  // what the chart shows, for a reader without sight
    double top = 10;
    bool undated_band = false;
    std::vector<ChartLabel> below;
    std::string caption;
    std::vector<ChartSeries> series;
};
std::string svg_chart(const Chart& chart);

// A trend line small enough for a table cell: `values` (oldest first) evenly
// across, on a scale from 0 to `top`, the last one marked with a dot; no axes.
// `label` says what it shows, for a reader without sight.
std::string svg_trend(const std::vector<double>& values, double top, const std::string& label);

// The top of a speed scale: ten above the largest ordinary speed (a speed far
// above the rest does not count) or `at_least`, rounded up to a multiple of
// ten, and never below ten.
int speed_scale_top(const std::vector<double>& speeds, int at_least = 0);

// `count` places spread evenly across a chart `width` wide (one: the middle).
std::vector<int> even_positions(std::size_t count, int width);

// The date axis and the scales every chart of a page shares. Each scale fills
// with the page's ordinary results: a result far above the rest is drawn at the
// top edge and marked, so it does not flatten everyone else's.
struct PageScale {
    bool dated = false;    // some result has a date
    bool undated = false;  // some result has none (recorded before the history)
    long long t_min = 0, t_max = 0;
    std::string first_day, last_day;  // the dates of t_min and t_max as recorded
    int speed_top = 30;
    double accuracy_top = 5;
};
PageScale page_scale(const std::vector<ResultRow>& rows);

// Where on a chart `width` wide each of `rows` goes: the undated ones evenly in
// the band at the left (when the page has any), the dated ones by their date.
std::vector<int> date_positions(const std::vector<const ResultRow*>& rows, const PageScale& p,
                                int width);
// The first and last day of the page under a chart `width` wide (one date
// when they are the same day; none when no result has a date).
std::vector<ChartLabel> day_labels(const PageScale& p, int width);

}  // namespace clv
