// SPDX-License-Identifier: MIT
// The board's state for one run: the classes it watches, the rows it shows,
// where the selection and the page stand, and the step under way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/lab_view.h"
#include "board/rows.h"
#include "machine/folder_watch.h"
#include "machine/machine.h"

namespace clv::board {

enum class Stage {
    Start,        // read every class, make its SEATS folder
    Board,        // the board of every seat
    StudentPage,  // one student's page
    Quit,         // back to the shell
};

// The steps that can fail, with the fixed numbers the error handler's "program
// bug" line shows. docs/BOARD_STEPS.md lists them.
enum class Step {
    None = 0,
    ReadClasses = 10,  // the classes, their seats and histories
    Board = 20,        // the board and its keys
    StudentPage = 30,  // the student's page
};

constexpr int step_number(Step step) { return static_cast<int>(step); }

// How often the classes are read again where their changes cannot be told.
inline constexpr std::int64_t reread_every_ms = 2000;
// How often seats of this machine are asked whether they still run (a killed
// seat changes no file).
inline constexpr std::int64_t ask_seats_every_ms = 3000;
// A change told this soon after the last reading waits for the next one: a
// burst of changes (a lab's line ends) is taken in one reading, and each is
// shown at most this long after it was told.
inline constexpr std::int64_t read_gap_ms = 250;
// Seat rows on one screen.
inline constexpr int rows_on_screen = 20;

struct BoardSetup {
    FolderWatch& watch;
    std::vector<std::string> dirs;  // as given; empty: the current directory
    ProcessCheck running;
    std::string this_node;  // the machine the board runs on
};

struct BoardState {
    BoardState(Machine& machine, const BoardSetup& setup) : m(machine), setup(setup) {}
    Machine& m;
    const BoardSetup& setup;
    Step step = Step::None;
    std::vector<ClassView> classes;
    std::vector<Row> rows;
    bool every_class_told = true;  // false: read again every two seconds
    // What the next reading reads: the classes told changed since the last
    // one, every class when a change was told of no folder in particular, and
    // always those whose changes are not told.
    std::set<std::size_t> to_read;
    bool read_all = true;
    std::int64_t read_at_ms = 0;                            // the last reading
    std::map<std::filesystem::path, std::size_t> class_of;  // a watched folder's class
    int selected = 0;                                       // index into rows
    int top = 0;                                            // the first row shown
    std::string notice;                                     // the folders that could not be made
};

}  // namespace clv::board
