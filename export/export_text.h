// SPDX-License-Identifier: MIT
// What every form of the register export shows of a result: the rows of the
// register, names and titles as safe UTF-8 text, target speeds and numbers.
// Only the export's own files include this.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_register.h"

namespace clv {

// One recorded slot of a named student.
struct Row {
    const Student* student;
    int slot;  // 1-10
    const Slot* result;
};

// Each named student's slots with an exercise number 1-49, in register order.
std::vector<Row> recorded_rows(const StudentTable& table);

// A name or title of the class files (CP437 bytes) as UTF-8. Control bytes
// become the glyphs the screens show for them, so none reaches a terminal.
std::string shown_text(std::string_view cp437);
// A folder's name as UTF-8: its bytes as they are, control bytes as their
// CP437 glyphs.
std::string shown_path(std::string_view name);
std::string title_of(const ExerciseTitles& titles, int exercise);
// A class by its folder's name: "class 2", but "class1" as it is.
std::string class_label(const std::string& name);

std::string html_escape(std::string_view text);

// Errors per 100 characters typed, for a dated result whose characters are
// known (0 characters: 0).
std::optional<double> errors_per_100(const ResultRow& r);
// One decimal ("1.5"); and the same without a trailing ".0".
std::string fixed1(double value);
std::string num(double value);

}  // namespace clv
