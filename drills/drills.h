// DRILLS, the hub of the suite: the bulletin board, sign-in, report card, lesson
// menus and the exercise engine, run as one loop over the program's stages.
#pragma once

#include <memory>

#include "common/machine.h"
#include "common/programs.h"
#include "drills/state.h"
#include "drills/workbook.h"

namespace clv::drills {

std::unique_ptr<clv::Program> make_drills(clv::Machine& machine);

// Add DRILLS ("drills", "DRILLS.EXE") to the suite's registry.
void register_program(clv::ProgramRegistry& registry);

// The hub's stages, each run once and returning the stage to go on at.
Stage start_up(DrillsState& s);
Stage title_screen(DrillsState& s);
Stage bulletin_board(DrillsState& s);
Stage options_screen(DrillsState& s);
Stage sign_in(DrillsState& s);
Stage report_card(DrillsState& s);
Stage main_menu(DrillsState& s);
Stage sub_menu(DrillsState& s);

// Fill `key_rows` and `lesson_keys` with the built-in key tables.
void set_key_tables(DrillsState& s);

}  // namespace clv::drills
