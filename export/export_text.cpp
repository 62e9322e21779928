// SPDX-License-Identifier: MIT
// The texts and numbers the export's CSV and pages share.
#include "export/export_text.h"

#include <cctype>
#include <cstdio>

#include "machine/cp437.h"

namespace clv {

// Flattens the register table into rows and turns raw names, titles and figures into printable
// text. The functions share no state, so call order is free. The rows point into the table, which
// must outlive them. Escaping is separate: titles and class labels come back without html_escape
// applied.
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

std::string shown_text(std::string_view cp437) { return cp437_to_utf8(cp437); }

std::string shown_path(std::string_view name) {
    std::string out;
    for (char c : name) {
        // Without the unsigned cast, bytes from 0x80 up could be negative and pass the control
        // test, breaking multi-byte UTF-8 names.
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F) {
            out += utf8_encode(cp437_to_unicode(code));
        } else {
            out += c;
        }
    }
    return out;
}

std::string title_of(const ExerciseTitles& titles, int exercise) {
    // Tested before the lookup, so a practice number is never used as an index; any other number
    // must be a valid one.
    if (is_practice(exercise)) return "practice";
    return shown_text(titles[static_cast<std::size_t>(exercise)]);
}

std::string class_label(const std::string& name) {
    // Case is ignored for the prefix: "Class2" stays "Class2", while "2" becomes "class 2".
    std::string lower = name.substr(0, 5);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower == "class" ? shown_path(name) : "class " + shown_path(name);
}

std::string html_escape(std::string_view text) {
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

std::optional<double> errors_per_100(const ResultRow& r) {
    if (r.date.empty() || !r.characters) return std::nullopt;
    if (*r.characters <= 0) return 0.0;
    // Starting from 100.0 keeps the division fractional: 3 errors in 150 characters give 2.0.
    return 100.0 * r.errors / *r.characters;
}

std::string fixed1(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string num(double value) {
    std::string s = fixed1(value);
    // Tested after rounding, so 2.04 becomes "2.0" and then "2".
    if (s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}

}  // namespace clv
