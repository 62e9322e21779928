// SPDX-License-Identifier: MIT
// Options b, d, f and i: one on/off field of the settings each, shown with the
// question that fits its state, until Esc. Changes are saved when the module is left.
#include <string_view>

#include "command/prompts.h"
#include "command/stages.h"

namespace clv::quorb {

namespace {

struct Line {
    int row;
    std::string_view text;
};

struct Switch {
    OptionScreen screen;
    int Settings::*field;
    Line when_on[2];
    Line when_off[2];
    // Y switches the field; otherwise Y turns it on and any other key off.
    bool toggles;
};

const Switch line_speed{
    {.box = {3, 10, 6, 58}, .title = "Option b    Show typing speed after each line"},
    &Settings::line_speed_on,
    {{9, "Speed IS shown.  Stop Y/N?"}, {}},
    {{9, "Speed is NOT shown.  Show speed Y/N?"}, {}},
    true,
};

const Switch tunes{
    {.title = "Option d    Add or Remove Tunes"},
    &Settings::tunes_on,
    {{9, "Current status:  Tunes are played"}, {10, "Silence the tunes  Y/N?"}},
    {{9, "Current status:  Tunes are not played"}, {10, "Add the tunes Y/N?"}},
    true,
};

const Switch auto_correct{
    {.box = {4, 10, 6, 50},
     .title_row = 6,
     .title = "Option f   Auto Correct Errors",
     .esc_row = 7,
     .esc_col = 26},
    &Settings::auto_correct_on,
    {{11, "Errors ARE automatically corrected.  Stop Y/N?"}, {}},
    {{11, "Errors are NOT corrected.  Correct them Y/N?"}, {}},
    true,
};

const Switch show_names{
    {.title = "Option i    Auto Show Names"},
    &Settings::show_names_on,
    {{10, "Names stored on disk ARE shown."}, {11, "Type Y to show names, N to not show names."}},
    {{10, "Names stored on disk are NOT shown."},
     {11, "Type Y to show names, N to not show names."}},
    false,
};

Stage run_switch(QuorbState& s, const Switch& sw) {
    s.step = Step::Switches;
    for (;;) {
        option_screen(s, sw.screen);
        int& field = s.settings.*sw.field;
        const bool on = field != 0;
        for (const Line& line : on ? sw.when_on : sw.when_off) {
            if (!line.text.empty()) show(s, line.row, 15, line.text);
        }
        const Answer answer = answer_key(s).answer;
        if (answer == Answer::Escape) return Stage::Menu;
        if (sw.toggles) {
            if (answer == Answer::Yes) field = on ? 0 : 1;
        } else {
            field = answer == Answer::Yes ? 1 : 0;
        }
    }
}

}  // namespace

Stage line_speed_switch(QuorbState& s) { return run_switch(s, line_speed); }
Stage tunes_switch(QuorbState& s) { return run_switch(s, tunes); }
Stage auto_correct_switch(QuorbState& s) { return run_switch(s, auto_correct); }
Stage show_names_switch(QuorbState& s) { return run_switch(s, show_names); }

}  // namespace clv::quorb
