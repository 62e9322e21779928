// SPDX-License-Identifier: MIT
// The instructor's bulletin board (the title screen waiting for one key) and the
// options screen that shows how the drills are set.
#include <string>

#include "drills/prompts.h"
#include "drills/stages.h"
#include "machine/keys.h"

namespace clv::drills {

namespace {

const char* yes_no_text(int field) { return field == 1 ? "Yes" : "No"; }

// Ask about one of the four ways out; whether the answer was yes.
bool confirm(DrillsState& s, const char* text) {
    show(s, 19, 13, text);
    return yes_no_prompt(s, board_prompt) == Answer::Yes;
}

}  // namespace

Stage bulletin_board(DrillsState& s) {
    s.step = Step::HubScreen;
    show(s, 18, 13, "W    Word Zinger");
    for (;;) {
        chime(s, chime_board);
        const Key key = space_bar_prompt(s, board_prompt);
        s.m.screen().locate(19, 13);
        if (key == keys::esc) {
            if (confirm(s, "Intro. Menu Topics        ")) {
                s.step = Step::StartHello;
                s.m.start_program("HELLO.EXE");
            }
        } else if (key == "W" || key == "w") {
            if (confirm(s, "Word Zinger         ")) return Stage::StartZinger;
        } else if (key == "M" || key == "m") {
            if (confirm(s, "QUORB System        ")) return Stage::StartQuorb;
        } else if (key == "Q" || key == "q") {
            if (confirm(s, "Quit                ")) {
                s.m.screen().clear();
                s.m.beep();
                show(s, 1, 1, "Happy Keyboarding");
                s.m.end_program();
            }
        } else {
            break;  // any other key goes on to the options screen
        }
        // A refused choice: the chime and the prompt again.
        s.step = Step::HubScreen;
    }
    return Stage::Options;
}

Stage options_screen(DrillsState& s) {
    s.step = Step::HubScreen;
    open_screen(s.m, {2, 8, 15, 58});
    chime(s, chime_options);
    const Settings& set = s.settings;
    show(s, 4, 25, "Options in Effect", Video::Reverse);
    show(s, 6, 15, "Show each line speed?");
    show(s, 6, 58, yes_no_text(set.line_speed_on));
    show(s, 7, 15, "Auto correct?");
    show(s, 7, 58, yes_no_text(set.auto_correct_on));
    if (set.auto_correct_on != 1) show(s, 8, 15, "The correct key MUST be typed!");
    show(s, 10, 15, "Play tunes?");
    show(s, 10, 58, yes_no_text(set.tunes_on));
    show(s, 11, 15, "Show names?");
    show(s, 11, 58, yes_no_text(set.show_names_on));
    show(s, 13, 15, "Exam topics available?");
    if (s.settings.user_exams_on == 1) s.settings.text_exams_on = 1;
    show(s, 13, 58, yes_no_text(set.text_exams_on));
    show(s, 23, 2, "Esc", Video::Reverse);
    show(s, 23, 5, " to back up.");
    if (space_bar_prompt(s, screen_prompt) == keys::esc) return Stage::TitleScreen;
    return Stage::SignIn;
}

}  // namespace clv::drills
