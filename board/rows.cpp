// SPDX-License-Identifier: MIT
// The board's rows and their order.
#include "board/rows.h"

#include <algorithm>
#include <tuple>

namespace clv::board {

// Builds the board's rows from the classes as last read. board_rows makes a row for each seat that
// has a presence, decides whether it is gone, and only for a seat still there weighs the student's
// results against the class limits. The pointers results_of returns point into the class's own
// history, so they hold only while that history is unchanged.
std::vector<const HistoryEntry*> results_of(const ClassView& c, std::string_view student) {
    std::vector<const HistoryEntry*> out;
    if (student.empty()) return out;
    for (const HistoryEntry& e : c.history) {
        if (e.student == student) out.push_back(&e);
    }
    return out;
}

std::string shown(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Where char is signed, bytes from 128 up would otherwise compare below 32 and turn into
        // '?'.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = '?';
    }
    return out;
}

std::vector<Row> board_rows(const std::vector<ClassView>& classes, const Now& now,
                            ProcessCheck running) {
    std::vector<Row> rows;
    for (const ClassView& c : classes) {
        for (const auto& [name, f] : c.seats) {
            if (!f.presence) continue;
            Row r;
            r.class_name = c.name;
            r.class_dir = c.dir;
            r.file = name;
            r.p = *f.presence;
            r.gone = presence_gone(r.p, now.this_node, running(r.p.pid), now.utc_s - f.mtime_s);
            if (const auto last = utc_seconds(r.p.last_key)) {
                // A last key stamped later than now counts as 0 minutes idle; 119 seconds give 1.
                r.idle_minutes = static_cast<int>(std::max(0LL, now.utc_s - *last) / 60);
            }
            if (!r.gone) {
                SeatFacts facts;
                facts.in_exercise = r.p.exercise.has_value() && r.p.program == "DRILLS";
                facts.idle_minutes = r.idle_minutes;
                facts.recent_errors = r.p.recent_errors;
                facts.recent_characters = r.p.recent_characters;
                std::vector<HistoryEntry> today;
                for (const HistoryEntry* e : results_of(c, r.p.student)) today.push_back(*e);
                facts.below_target = most_below_target(today, now.today);
                r.help = needs_help(facts, c.limits);
            }
            rows.push_back(std::move(r));
        }
    }
    // Help is set only on rows not gone, so the three ranks never overlap.
    auto rank = [](const Row& r) { return r.gone ? 2 : r.help ? 0 : 1; };
    // (compared in place: a lab's thousand rows are sorted at every reading)
    auto key = [&](const Row& r) {
        return std::tuple<int, const std::string&, const std::string&, const std::string&>(
            rank(r), r.class_name, r.p.student, r.file);
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return key(a) < key(b); });
    return rows;
}

}  // namespace clv::board
