// SPDX-License-Identifier: MIT
// The prompts every screen of QUORB shares: the answer key, the pause, the
// continue prompt, the name prompt, the names grid and an option's opening.
#pragma once

#include <string>
#include <string_view>

#include "command/state.h"
#include "kit/prompts.h"
#include "machine/keys.h"
#include "machine/video.h"

namespace clv::quorb {

// Two-note chimes before the gate and the menu, and before an option.
inline constexpr std::string_view chime_menu = "MB ML O3 L16 C C#";
inline constexpr std::string_view chime_option = "MB ML O3 L16 E F#";

// Show `text` at row, col on the module's screen; the cursor stays behind it.
void show(QuorbState& s, int row, int col, std::string_view text, Video video = Video::Normal);
// Move to `col` of the next row, or of this row when nothing stands on it yet.
void next_row(QuorbState& s, int col);

// Wait for one key and take it as an answer (Y/y, N/n, Esc); keys still waiting
// are discarded.
struct Reply {
    Answer answer;
    Key key;
};
Reply answer_key(QuorbState& s);
// Wait `drill_delay`, then discard the keys pressed meanwhile.
void pause(QuorbState& s);
// "Press any key  " at row 23, a key, then the screen (or its rows from the
// clear-from row to 24) blanked.
void continue_prompt(QuorbState& s);

struct EnteredName {
    enum class How { Name, Escape, GaveUp };
    How how = How::GaveUp;
    std::string name;  // 2-12 capitals when How::Name
};
// A name or password of 2-12 letters typed from row `row`, in capitals.
EnteredName name_prompt(QuorbState& s, int row, Echo echo);

// The 15 names in three rows of five from row `first_row`.
void names_grid(QuorbState& s, int first_row);

// An option's opening: cleared screen, its box, its title and the way back.
struct OptionScreen {
    Box box{3, 10, 6, 55};
    int title_row = 5, title_col = 15;
    std::string_view title;
    int esc_row = 6, esc_col = 27;
};
void option_screen(QuorbState& s, const OptionScreen& screen);

}  // namespace clv::quorb
