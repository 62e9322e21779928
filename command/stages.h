// SPDX-License-Identifier: MIT
// The screens of QUORB, each a function of the module's state returning the
// stage to go on at (the stage list is in state.h).
#pragma once

#include "command/state.h"

namespace clv::quorb {

Stage start_up(QuorbState& s);
Stage gate(QuorbState& s);
Stage load_class(QuorbState& s);
Stage command_menu(QuorbState& s);

Stage report_cards(QuorbState& s);
Stage delete_student(QuorbState& s);
Stage rewrite_register(QuorbState& s);
Stage line_speed_switch(QuorbState& s);
Stage tunes_switch(QuorbState& s);
Stage auto_correct_switch(QuorbState& s);
Stage show_names_switch(QuorbState& s);
Stage messages(QuorbState& s);
Stage user_tests(QuorbState& s);
Stage delays(QuorbState& s);
Stage password_change(QuorbState& s);

// Save CONTROLS (field 9 freshly hashed from the password held), then start
// DRILLS or EXAMS.
void save_settings(QuorbState& s, Step step);
[[noreturn]] void leave_for_drills(QuorbState& s);
[[noreturn]] void leave_for_exams(QuorbState& s);
// Start DRILLS with the settings unsaved.
[[noreturn]] void leave_unsaved(QuorbState& s);

}  // namespace clv::quorb
