// SPDX-License-Identifier: MIT
// Option h: the two time bases of the suite, raised or lowered in steps of 200
// between fixed bounds.
#include "command/prompts.h"
#include "command/rules.h"
#include "command/stages.h"

namespace clv::quorb {

namespace {

// A number as the screen writes it: sign position, digits, one trailing blank.
void show_number(QuorbState& s, int row, int col, int value, Video video = Video::Normal) {
    // Lets the instructor view the two delays and change either one. The outer screen loops until
    // Esc, and D or W opens the editing screen for one value. That screen works on its own copy
    // and hands back the result, which the outer loop stores in s.settings. Nothing is written to
    // disk here; the new values wait in memory for the save on leaving the module.
    show(s, row, col, format_number(value) + " ", video);
}

int edit_delay(QuorbState& s, int value, DelayLimits limits, std::string_view name) {
    open_screen(s.m, Box{3, 10, 14, 55});
    show(s, 6, 15, "Change the time delay on " + std::string(name));
    show(s, 10, 15, "Press    For:");
    show(s, 11, 15, "L        Longer Delay (Larger number.)");
    show(s, 12, 15, "S        Short Delay (Smaller number.)");
    show(s, 13, 15, "Esc      Return to Change Delay screen.");
    for (;;) {
        show(s, 8, 15, "Current Setting:");
        // The number is redrawn in place on every turn. Its trailing blank covers the digit left
        // over when the value gets shorter, as from 10000 to 9800.
        show_number(s, 8, 32, value, Video::Reverse);
        s.m.flush_keys();
        const Key key = s.m.get_key();
        // Esc is the only way out and returns the value as it now stands, so it keeps the changes
        // made here and does not undo them.
        if (key == keys::esc) return value;
        DelayChange change{value, DelayWarning::None};
        if (key == "L" || key == "l") {
            change = longer_delay(value, limits);
        } else if (key == "S" || key == "s") {
            change = shorter_delay(value, limits);
        } else {
            s.m.beep();
            show(s, 18, 15, "Type L S or Esc! ");
            // A wrong key skips the assignment below, so the value stays as it was.
            continue;
        }
        // The value is taken over even when a warning comes with it; the warning only adds a beep
        // and a line.
        value = change.value;
        if (change.warning == DelayWarning::Longest) {
            s.m.beep();
            // The trailing blank matters: it covers the exclamation mark of a "Shortest delay!"
            // shown earlier on the same row.
            show(s, 15, 15, "Longest delay! ");
        } else if (change.warning == DelayWarning::Shortest) {
            s.m.beep();
            show(s, 15, 15, "Shortest delay! ");
        }
    }
}

}  // namespace

Stage delays(QuorbState& s) {
    s.step = Step::Delays;
    Settings& set = s.settings;
    for (;;) {
        option_screen(s, {.title = "Option h    Change Time Delay"});
        // Both values go through the lower bound before they are shown or edited, and the result
        // is stored at once, even if the next key is Esc.
        set.drill_delay = at_least_lowest(set.drill_delay, drill_delay_limits);
        set.game_delay = at_least_lowest(set.game_delay, game_delay_limits);
        show(s, 8, 40, "- -  Time Delay Settings  - -");
        show(s, 9, 4, "Select    Effects");
        show(s, 9, 39, "Short    Normal    Long");
        show(s, 9, 66, "Current");
        show(s, 10, 6, "D       Drill Program ");
        show(s, 10, 40, "2000     8000    30000");
        show_number(s, 10, 66, set.drill_delay);
        show(s, 11, 6, "W       Word Zinger   ");
        show(s, 11, 40, " 800     2000    10000");
        show_number(s, 11, 66, set.game_delay);
        show(s, 13, 6, "Time delays are in 1/1,000th of a second.");
        show(s, 14, 6, "Your selection?");

        s.m.flush_keys();
        const Key key = s.m.get_key();
        if (key == keys::esc) return Stage::Menu;
        if (key == "D" || key == "d") {
            set.drill_delay =
                edit_delay(s, set.drill_delay, drill_delay_limits, "the drill program.");
        } else if (key == "W" || key == "w") {
            set.game_delay = edit_delay(s, set.game_delay, game_delay_limits, "Word Zinger.");
        }
    }
}

}  // namespace clv::quorb
