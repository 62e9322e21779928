// SPDX-License-Identifier: MIT
// TITLE's two screens, each returning the stage to go on at, and the routines
// they share: the picture, the Enter glyph and prompt, and the Esc check that
// every wait of the program makes.
#pragma once

#include <cstdint>

#include "machine/keys.h"
#include "machine/screen.h"
#include "title/title_state.h"

namespace clv::title {

// Run one stage; the stage to go on at.
Stage run_stage(TitleState& s, Stage stage);

Stage opening(TitleState& s);
Stage second_screen(TitleState& s);

// Counts (milliseconds) of a wait: `drill_delay` times the wait's factor.
std::int64_t delay_counts(int drill_delay, double factor);

// The drawn computer: monitor, side panel and knobs, the screen filled in
// reverse video, system unit and disk drive. Clears the screen first.
void draw_title_picture(Screen& screen);

// The blinking Enter key at the bottom right.
void draw_enter_glyph(Screen& screen);

// Read one key without waiting; Esc takes the Esc exit, any other key is dropped.
void esc_check(TitleState& s);

// "Just a moment please." and DRILLS.
[[noreturn]] void esc_exit(TitleState& s);

// Ask for Enter on row 23; returns Enter, Esc, or the third wrong key (which
// the caller takes as Enter).
Key enter_prompt(TitleState& s);

}  // namespace clv::title
