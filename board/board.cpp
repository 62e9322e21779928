// SPDX-License-Identifier: MIT
// The board as a stage program: its stages, the start that reads every class,
// and the reading again of what changed.
#include "board/board.h"

#include <algorithm>
#include <set>

#include "board/recovery.h"
#include "board/stages.h"
#include "classdir/history.h"
#include "kit/stage_loop.h"
#include "machine/seat_folder.h"

namespace clv::board {

namespace {

// Carries out one stage and returns the next: start_board leads to the board, and board_screen
// chooses a student's page or Quit. Quit is the one case that names no stage after it.
Stage run_stage(BoardState& s, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return start_board(s);
        case Stage::Board:
            return board_screen(s);
        case Stage::StudentPage:
            return student_page(s);
        case Stage::Quit:
            s.m.screen().clear();
            s.m.end_program();
    }
    return Stage::Start;
}

}  // namespace

// The seconds and the date come from one reading of the clock, so they cannot fall on two sides of
// midnight. A time that does not parse counts as 0 seconds.
Now now_of(Machine& m, const std::string& this_node) {
    const std::string iso = iso_8601(m.local_time());
    return Now{utc_seconds(iso).value_or(0), iso.substr(0, 10), this_node};
}

Stage start_board(BoardState& s) {
    s.step = Step::ReadClasses;
    s.classes.clear();
    std::set<std::filesystem::path> seen;
    // A class named twice, directly or through a link, is kept once. The resolved path is the key,
    // or the path as given where resolving fails.
    for (ClassView& c : classes_of(s.setup.dirs)) {
        std::error_code ec;
        const std::filesystem::path key = std::filesystem::weakly_canonical(c.dir, ec);
        if (!seen.insert(ec ? c.dir : key).second) continue;
        s.classes.push_back(std::move(c));
    }
    s.notice.clear();
    for (const ClassView& c : s.classes) {
        // Seats keep their presence only where the folder is: the board's first
        // run on a class makes it.
        if (auto why = SeatFolder(c.dir, seats_folder, s.m.disk().files()).make()) {
            if (s.notice.empty()) s.notice = shown(c.name) + "/" + seats_folder + " " + *why;
        }
    }
    s.selected = 0;
    s.top = 0;
    // class_of and to_read hold indexes into the class list just rebuilt, so old entries could
    // point at the wrong class.
    s.class_of.clear();
    s.to_read.clear();
    s.read_all = true;
    take_changes(s);
    return Stage::Board;
}

bool take_changes(BoardState& s) {
    bool changed = false;
    bool told = true;
    FileSystem& files = s.m.disk().files();
    for (std::size_t i = 0; i < s.classes.size(); ++i) {
        ClassView& c = s.classes[i];
        // A class whose changes are all told is skipped unless it was noted or read_all is set.
        // The others are read at each call, as their changes may go untold.
        if (c.told && !s.read_all && s.to_read.count(i) == 0) continue;
        // A watch that could not be set is tried again at each reading. It is set before refresh
        // reads, so that a change made meanwhile is still told.
        if (!c.watched && (c.watched = s.setup.watch.watch(c.dir))) s.class_of[c.dir] = i;
        const SeatFolder seats(c.dir, seats_folder, files);
        const bool seats_there = seats.exists();
        // A SEATS folder made again is another folder, watched anew.
        if (!seats_there) c.seats_watched = false;
        if (!c.seats_watched && seats_there &&
            (c.seats_watched = s.setup.watch.watch(seats.path())))
            s.class_of[seats.path()] = i;
        c.told = c.watched && (c.seats_watched || !seats_there);
        changed = refresh(c, files) || changed;
    }
    for (const ClassView& c : s.classes) told = told && c.told;
    s.every_class_told = told;
    s.to_read.clear();
    s.read_all = false;
    s.read_at_ms = s.m.now_ms();
    const std::string selected_file = s.selected < static_cast<int>(s.rows.size())
                                          ? s.rows[static_cast<std::size_t>(s.selected)].file
                                          : std::string();
    s.rows = board_rows(s.classes, now_of(s.m, s.setup.this_node), s.setup.running);
    // The selection stays on its seat as the rows move.
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        if (s.rows[i].file == selected_file) s.selected = static_cast<int>(i);
    }
    const int count = static_cast<int>(s.rows.size());
    // When the selected seat is gone its index stays, kept within the rows left: index 4 with 3
    // rows becomes 2, and no rows gives 0.
    s.selected = std::clamp(s.selected, 0, std::max(count - 1, 0));
    return changed;
}

// Only notes which classes are due; take_changes reads them later, so several tellings can share
// one reading. An empty list names no folder, so every class becomes due.
void note_told(BoardState& s) {
    const std::vector<std::filesystem::path> folders = s.setup.watch.told_folders();
    if (folders.empty()) s.read_all = true;
    for (const std::filesystem::path& f : folders) {
        const auto it = s.class_of.find(f);
        if (it != s.class_of.end()) s.to_read.insert(it->second);
    }
}

void run_board(Machine& m, const BoardSetup& setup) {
    auto program = make_stage_program(m, setup, Stage::Start, run_stage, handle_failure);
    try {
        program->run();
    } catch (const ProgramEnd&) {
    }
}

}  // namespace clv::board
