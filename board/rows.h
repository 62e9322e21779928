// SPDX-License-Identifier: MIT
// The board's rows, one a seat, from what the classes hold now: pure, so the
// marks and the order are tested as tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/lab_view.h"

namespace clv::board {

struct Now {
    long long utc_s = 0;    // seconds since 1970
    std::string today;      // YYYY-MM-DD, local
    std::string this_node;  // the machine the board runs on
};

struct Row {
    std::string class_name;
    std::string file;  // the presence file's name
    std::filesystem::path class_dir;
    Presence p;
    bool gone = false;
    std::optional<int> idle_minutes;
    std::optional<NeedsHelp> help;
};

// Whether process `pid` of this machine runs (the real one: process_running).
using ProcessCheck = bool (*)(long pid);

// Every readable seat of every class: needs help first, then those typing,
// then those gone; within each by class and student.
std::vector<Row> board_rows(const std::vector<ClassView>& classes, const Now& now,
                            ProcessCheck running);

// The results of `student` in `c`'s history, oldest first.
std::vector<const HistoryEntry*> results_of(const ClassView& c, std::string_view student);

// Text from a file as the screen may show it: control characters as '?'.
std::string shown(std::string_view text);

}  // namespace clv::board
