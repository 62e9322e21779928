// SPDX-License-Identifier: MIT
// EXAMS' screens, each a function of the program's state returning the stage
// to go on at (the stage list is in state.h).
#pragma once

#include "editor/state.h"

namespace clv::exams {

Stage start_up(ExamsState& s);
// In a guarded class, unless the command module handed over: the password, or the end.
void password_gate(ExamsState& s);
Stage main_menu(ExamsState& s);
Stage status_screen(ExamsState& s);
Stage sub_menu(ExamsState& s);
Stage look_at(ExamsState& s);
Stage make_revise(ExamsState& s);
Stage save(ExamsState& s);
Stage cheer_up(ExamsState& s);
Stage restore(ExamsState& s);
Stage restore_read(ExamsState& s);
Stage restore_write(ExamsState& s);

}  // namespace clv::exams
