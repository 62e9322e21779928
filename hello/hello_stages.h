// SPDX-License-Identifier: MIT
// HELLO's stages: the settings read at start, the menu with its choices, and
// the start of the chosen program.
#pragma once

#include <string_view>

#include "hello/hello_state.h"

namespace clv::title::hello {

// The menu, top to bottom.
inline constexpr HelloChoice hello_choices[] = {
    {'k', "Keyboard introduction", "", "keytour"},
    {'l', "Main keyboard lesson", "LETTRIX.BIN", ""},
    {'n', "Numeric keypad lesson", "NUMERIC.BIN", ""},
    {'d', "Typing drills", "DRILLS.EXE", ""},
    {'w', "Word Zinger", "ZINGER.EXE", ""},
};

// The choice a key makes, or none.
const HelloChoice* hello_choice_for(std::string_view key);

// Run one stage; the stage to go on at.
Stage run_stage(HelloState& s, Stage stage);

Stage start_up(HelloState& s);
// The menu, and the start of the program chosen on it.
Stage menu(HelloState& s);
// Start `choice`, kept as `starting` for a retry.
[[noreturn]] void launch(HelloState& s, const HelloChoice& choice);
// "Happy Keyboarding" on a cleared screen, and the suite ends.
[[noreturn]] void quit(HelloState& s);

}  // namespace clv::title::hello
