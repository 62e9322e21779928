// SPDX-License-Identifier: MIT
// The screens of DRILLS, one function each: it runs the screen on the program's
// state and returns the stage to go on at. drills.cpp runs them in turn.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "drills/state.h"

namespace clv::drills {

// The hub (start_up.cpp, bulletin_board.cpp, sign_in.cpp, lab_room.cpp,
// report_card.cpp, menus.cpp, lock_keys.cpp).
Stage start_up(DrillsState& s);
Stage title_screen(DrillsState& s);
Stage bulletin_board(DrillsState& s);
Stage options_screen(DrillsState& s);
Stage sign_in(DrillsState& s);
Stage report_card(DrillsState& s);
Stage main_menu(DrillsState& s);
Stage sub_menu(DrillsState& s);
// Read CONTROLS and the class settings beside it (start-up), and the register
// and the menus with the key tables (the title screen's one-time reading).
void read_class_settings(DrillsState& s);
void read_class_data(DrillsState& s);
// In a lab, the row under "Disk full- See instructor " names the class
// directory of the lab that has room (or says none has); elsewhere nothing.
// The class directory with room, if any.
std::optional<std::filesystem::path> show_room_in_lab(DrillsState& s);
// The same at sign-in, where a class directory with room is offered: on Y the
// seat goes on there (its files read as at start-up) at its sign-in. Without
// one, the space-bar prompt. Returns Stage::SignIn.
Stage offer_room_in_lab(DrillsState& s);
// "Status of Special Keys": shows which lock keys are on, flashes them, and
// leaves for the main menu once all are off and the space bar is read; always
// returns Stage::MainMenu.
Stage lock_key_status(DrillsState& s);

// The exercise engine (loading.cpp, exercise_runner.cpp, progress_check.cpp,
// error_analysis.cpp).
// Read the chosen exercise's lesson file (or the user-made exam); then Exercise.
Stage load_exercise(DrillsState& s);
// The exercise runner from its opening screen through the 24th line; what was
// typed becomes `last_exercise`.
Stage run_exercise(DrillsState& s);
// Band, arrow, tunes, messages and the record question for `last_exercise`.
Stage progress_check(DrillsState& s);
// Write the progress file with the result stored in the student's slots.
Stage record_result(DrillsState& s);
// The analysis of the keys missed in the last exercise.
Stage error_analysis(DrillsState& s);
// The practice drill of the keys the student misses most (practice.cpp): its
// lines made for the runner, or, with too few missed keys, the next exercise
// offered. The result of the drill goes into the history alone.
Stage practice_drill(DrillsState& s);
void record_practice(DrillsState& s);

// The title of the current exercise (empty for a number outside 1-49).
const std::string& exercise_title(const DrillsState& s);

}  // namespace clv::drills
