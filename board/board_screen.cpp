// SPDX-License-Identifier: MIT
// The board: one row a seat, who needs help first, the files passed over on
// the status line; the arrows and the page keys move, Enter opens a student's
// page, Esc quits. It waits in one blocking call for a change, a key or the
// next minute (the idle column), or two seconds where changes cannot be told.
#include <algorithm>
#include <cstdio>
#include <string>

#include "board/stages.h"
#include "classdir/history.h"
#include "machine/video.h"

namespace clv::board {

namespace {

// Columns of the rows.
constexpr int col_class = 1, col_student = 8, col_program = 21, col_exercise = 29, col_line = 38,
              col_speed = 45, col_errors = 50, col_idle = 54, col_help = 59;
constexpr int first_row = 3;
constexpr int status_row = 24;

std::string fit(std::string_view text, std::size_t width) {
    std::string out = shown(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

std::string number_or_blank(const std::optional<int>& n) {
    return n ? std::to_string(*n) : std::string();
}

std::string exercise_text(const Presence& p) {
    if (!p.exercise) return {};
    return is_practice(*p.exercise) ? "practice" : "Ex " + std::to_string(*p.exercise);
}

// One seat's row, 80 characters.
std::string row_text(const Row& r) {
    std::string line(80, ' ');
    auto put = [&](int col, std::string_view text, std::size_t width) {
        line.replace(static_cast<std::size_t>(col - 1), width, fit(text, width));
    };
    put(col_class, r.class_name, 6);
    put(col_student, r.p.student.empty() ? "-" : r.p.student, 12);
    put(col_program, r.p.program, 7);
    put(col_exercise, exercise_text(r.p), 8);
    if (r.p.exercise && r.p.lines > 0)
        put(col_line, std::to_string(r.p.line) + "/" + std::to_string(r.p.lines), 6);
    put(col_speed, number_or_blank(r.p.speed), 4);
    put(col_errors, number_or_blank(r.p.errors), 3);
    put(col_idle, r.idle_minutes ? std::to_string(*r.idle_minutes) : "", 4);
    if (r.gone)
        put(col_help, "gone", 22);
    else if (r.help)
        put(col_help, "* " + r.help->text, 22);
    return line;
}

int help_count(const std::vector<Row>& rows) {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.help.has_value(); }));
}

void draw(BoardState& s) {
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    screen.set_cursor(Cursor::Hidden);
    const TimeOfDay t = s.m.time_of_day();
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", t.hours, t.minutes);
    std::string title = " Clavitor board   " + std::to_string(s.rows.size()) + " seats, " +
                        std::to_string(help_count(s.rows)) + " need help";
    title.resize(74, ' ');
    show(screen, 1, 1, title + clock + " ", Video::Reverse);
    show(screen, 2, 1, "Class  Student      Program Exercise Line   Wpm  Err Idle Help");
    const int count = static_cast<int>(s.rows.size());
    s.top = std::clamp(s.top, 0, std::max(count - rows_on_screen, 0));
    if (s.selected < s.top) s.top = s.selected;
    if (s.selected >= s.top + rows_on_screen) s.top = s.selected - rows_on_screen + 1;
    for (int i = 0; i < rows_on_screen && s.top + i < count; ++i) {
        const int index = s.top + i;
        const Row& r = s.rows[static_cast<std::size_t>(index)];
        const Video video = index == s.selected ? Video::Reverse
                            : r.help            ? Video::Bright
                                                : Video::Normal;
        show(screen, first_row + i, 1, row_text(r), video);
    }
    if (count == 0) show(screen, first_row + 1, 3, "No seat is signed in.");
    std::string status;
    if (!s.notice.empty()) status = s.notice;
    const std::vector<std::string> passed = problems(s.classes);
    if (!passed.empty()) {
        status = "Passed over: " + passed.front();
        if (passed.size() > 1) status += " (and " + std::to_string(passed.size() - 1) + " more)";
    } else if (status.empty() && !s.every_class_told) {
        status = "Read every 2 seconds (changes here are not told).";
    }
    show(screen, status_row, 1, fit(status, 79));
    show(screen, 25, 1, fit(" Up Down PgUp PgDn: move   Enter: the student's page   Esc: quit", 79),
         Video::Reverse);
}

// Milliseconds to the next whole minute, when the idle column moves.
std::int64_t to_next_minute(Machine& m) {
    const TimeOfDay t = m.time_of_day();
    return (60 - t.seconds) * 1000LL - t.milliseconds;
}

// Whether a seat of this machine runs, which could end without a file changing.
bool seats_here(const BoardState& s) {
    return std::any_of(s.rows.begin(), s.rows.end(), [&](const Row& r) {
        return !r.gone && !r.p.node.empty() && r.p.node == s.setup.this_node;
    });
}

}  // namespace

Stage board_screen(BoardState& s) {
    s.step = Step::Board;
    draw(s);
    // Input that woke the wait without making a key yet (a lone Esc the
    // terminal is still timing): the next wait is short, until it is one.
    bool input_pending = false;
    for (;;) {
        const Key k = s.m.inkey();
        if (!k.empty()) {
            input_pending = false;
            const int count = static_cast<int>(s.rows.size());
            if (k == keys::esc) return Stage::Quit;
            if (k == keys::enter && count > 0) return Stage::StudentPage;
            if (k == keys::up) s.selected = std::max(s.selected - 1, 0);
            if (k == keys::down) s.selected = std::min(s.selected + 1, std::max(count - 1, 0));
            if (k == keys::page_up) s.selected = std::max(s.selected - rows_on_screen, 0);
            if (k == keys::page_down)
                s.selected = std::min(s.selected + rows_on_screen, std::max(count - 1, 0));
            draw(s);
            continue;
        }
        s.m.present();
        const std::int64_t before = s.m.now_ms();
        std::int64_t timeout = to_next_minute(s.m);
        if (!s.every_class_told) timeout = std::min(timeout, reread_every_ms);
        if (seats_here(s)) timeout = std::min(timeout, ask_seats_every_ms);
        if (input_pending) timeout = std::min<std::int64_t>(timeout, 50);
        if (s.read_all || !s.to_read.empty()) {
            // Changes told within the gap wait for its end, and come with those
            // told meanwhile.
            timeout =
                std::min(timeout, std::max<std::int64_t>(s.read_at_ms + read_gap_ms - before, 0));
        }
        const bool told = s.setup.watch.wait(timeout);
        input_pending = !told && s.m.now_ms() - before < timeout;
        if (told) note_told(s);
        const bool gap_over = s.m.now_ms() - s.read_at_ms >= read_gap_ms;
        if ((told && gap_over) || (!told && !input_pending)) {
            take_changes(s);
            draw(s);
        }
    }
}

}  // namespace clv::board
