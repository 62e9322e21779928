// SPDX-License-Identifier: MIT
// The screens of ZINGER, each run once and returning the stage to go on at,
// and the drawing steps the game, its finish and the directions share.
#pragma once

#include "wordgame/state.h"

namespace clv::zinger {

// Run one stage; the stage to go on at.
Stage run_stage(ZingerState& s, Stage stage);

// Start-up and the title screen (start_up.cpp, title.cpp).
Stage start_up(ZingerState& s);
Stage title_screen(ZingerState& s);
Stage way_out(ZingerState& s);
Stage start_drills(ZingerState& s);
Stage directions(ZingerState& s);

// The three choices (menus.cpp).
Stage drill_menu(ZingerState& s);
Stage after_word_menu(ZingerState& s);
Stage case_menu(ZingerState& s);

// The game (game.cpp).
Stage game_start(ZingerState& s);
Stage word_loop(ZingerState& s);
void draw_game_screen(ZingerState& s);
void draw_instruction_line(ZingerState& s);
void draw_countdown_labels(ZingerState& s);
void countdown(ZingerState& s);

// The checks and the finish (finish.cpp).
Stage progress_check(ZingerState& s);
Stage end_of_pass(ZingerState& s);
Stage retype_offer(ZingerState& s);
Stage retype_pass(ZingerState& s);

// The drill list (rows 7-17) and the selection table (rows 9-16), shown by the
// directions and the menus (menus.cpp).
void draw_drill_list(ZingerState& s);
void draw_selection_table(ZingerState& s);

}  // namespace clv::zinger
