// SPDX-License-Identifier: MIT
// A student's page: today's results, the last ten, the keys missed most and
// the speed's trend over the last ten. Esc goes back to the board.
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "board/stages.h"
#include "classdir/needs_help.h"
#include "machine/video.h"

namespace clv::board {

namespace {

// Draws one student's page from the row selected on the board, then waits for Esc. The row names
// the class and the student, and results_of takes the entries from that class's history. The same
// entries feed today's list, the last ten, the missed keys and the speed bars. Each block starts
// on a fixed row of the screen, so the lists are capped to keep clear of the next one.
std::string exercise_of(int exercise) {
    return is_practice(exercise) ? "practice" : "Ex " + std::to_string(exercise);
}

std::string result_text(const HistoryEntry& e) {
    // Keeps the date and the HH:MM at index 11; the seconds and the offset are dropped.
    std::string when =
        e.when.size() >= 16 ? e.when.substr(0, 10) + " " + e.when.substr(11, 5) : e.when;
    std::string text = when + "  " + exercise_of(e.exercise);
    // Pads the time and exercise to 28 columns, so that the speeds line up under each other.
    text.resize(28, ' ');
    text += std::to_string(e.speed) + " wpm, " + std::to_string(e.errors) + " errors";
    const int target = exercise_target_speed(e.exercise);
    if (target > 0 && e.speed < target) text += " (below " + std::to_string(target) + ")";
    return text;
}

std::string key_name(unsigned char key) {
    if (key == ' ') return "space";
    return std::string(1, static_cast<char>(key < 32 || key == 127 ? '?' : key));
}

// The speeds as a row of bars, one a result, of CP437 blocks.
std::string trend(const std::vector<const HistoryEntry*>& last) {
    // Starting at 1 keeps the scale positive when every speed is 0.
    int top = 1;
    for (const HistoryEntry* e : last) top = std::max(top, e->speed);
    std::string bars;
    for (const HistoryEntry* e : last) {
        static constexpr std::array<unsigned char, 4> blocks = {0xB0, 0xB1, 0xB2, 0xDB};
        // With a top of 59, a speed of 59 gives 236 / 60 = 3, 30 gives 2 and 14 gives 0. The clamp
        // holds a negative speed at the lowest block.
        const int level = std::clamp(e->speed * 4 / (top + 1), 0, 3);
        bars += static_cast<char>(blocks[static_cast<std::size_t>(level)]);
        bars += std::to_string(e->speed) + " ";
    }
    return bars;
}

}  // namespace

Stage student_page(BoardState& s) {
    s.step = Step::StudentPage;
    // With no rows at all the selection is still 0, so this also covers an empty board.
    if (s.selected >= static_cast<int>(s.rows.size())) return Stage::Board;
    const Row row = s.rows[static_cast<std::size_t>(s.selected)];
    const ClassView* cls = nullptr;
    for (const ClassView& c : s.classes) {
        if (c.dir == row.class_dir) cls = &c;
    }
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    std::string title = " " + shown(row.p.student.empty() ? "(not signed in)" : row.p.student) +
                        "   class " + shown(row.class_name) + "   seat " + shown(row.p.host) + " " +
                        shown(row.p.login);
    title.resize(80, ' ');
    show(screen, 1, 1, title.substr(0, 80), Video::Reverse);
    std::vector<const HistoryEntry*> results;
    if (cls) results = results_of(*cls, row.p.student);
    const std::string today = now_of(s.m, s.setup.this_node).today;

    int r = 3;
    show(screen, r++, 2, "Today", Video::Bright);
    int today_count = 0;
    for (const HistoryEntry* e : results) {
        if (e->when.compare(0, 10, today) != 0) continue;
        ++today_count;
    }
    // With 8 results today the first 3 are passed over and the latest 5 shown. The count goes down
    // only on today's entries, as the date test comes first.
    int skip = std::max(today_count - 5, 0);
    for (const HistoryEntry* e : results) {
        if (e->when.compare(0, 10, today) != 0 || skip-- > 0) continue;
        show(screen, r++, 4, result_text(*e));
    }
    if (today_count == 0) show(screen, r++, 4, "No result today.");

    // Five results end on row 8 and leave r at 9, so this heading is on row 10 however many there
    // are.
    r = std::max(r + 1, 10);
    show(screen, r++, 2, "The last ten", Video::Bright);
    const std::size_t from = results.size() > 10 ? results.size() - 10 : 0;
    const std::vector<const HistoryEntry*> last(results.begin() + static_cast<long>(from),
                                                results.end());
    for (std::size_t i = 0; i < last.size(); i += 2) {
        // Two results share a row: 37 characters from column 4 end at column 40, clear of the
        // second at 42. Ten results fill rows 11 to 15.
        show(screen, r, 4, result_text(*last[i]).substr(0, 37));
        if (i + 1 < last.size()) show(screen, r, 42, result_text(*last[i + 1]).substr(0, 38));
        ++r;
    }
    if (last.empty()) show(screen, r++, 4, "No result recorded.");

    std::map<unsigned char, int> missed;
    for (const HistoryEntry* e : results) {
        // Adds up over the student's whole history, not just the ten results above.
        for (const MissedKey& k : e->missed) missed[k.key] += k.count;
    }
    MissedKeys most;
    for (const auto& [key, count] : missed) most.push_back({key, count});
    std::sort(most.begin(), most.end(), [](const MissedKey& a, const MissedKey& b) {
        return a.count != b.count ? a.count > b.count : a.key < b.key;
    });
    std::string keys_text;
    for (std::size_t i = 0; i < most.size() && i < 10; ++i)
        keys_text += key_name(most[i].key) + " " + std::to_string(most[i].count) + "  ";
    show(screen, 18, 2, "Keys missed most", Video::Bright);
    show(screen, 19, 4, keys_text.empty() ? "none recorded" : keys_text.substr(0, 76));
    show(screen, 21, 2, "Speed, the last ten", Video::Bright);
    show(screen, 22, 4, last.empty() ? "-" : trend(last).substr(0, 76));
    show(screen, 25, 1, std::string(" Esc: back to the board") + std::string(56, ' '),
         Video::Reverse);
    for (;;) {
        const Key k = s.m.get_key();
        if (k == keys::esc) return Stage::Board;
    }
}

}  // namespace clv::board
