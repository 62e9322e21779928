// The instructor's bulletin board (the title screen waiting for one key) and the
// options screen that shows how the drills are set.
#include <string>

#include "common/keys.h"
#include "drills/drills.h"
#include "drills/prompts.h"

namespace clv::drills {

namespace {

const char* yes_no(int field) { return field == 1 ? "Yes" : "No"; }

// Ask about one of the four ways out; "YY" or "NN" is left in `last_key`.
void confirm(DrillsState& s, const char* text) {
    show(s, 19, 13, text);
    yes_no_prompt(s);
}

}  // namespace

Stage bulletin_board(DrillsState& s) {
    s.step = steps::screen;
    show(s, 18, 13, "W    Word Zinger");
    for (;;) {
        chime(s, chime_board);
        space_bar_prompt(s);
        s.m.screen().locate(19, 13);
        const Key key = s.last_key;
        if (key == keys::esc) {
            confirm(s, "Intro. Menu Topics        ");
            if (s.last_key == "YY") {
                s.step = steps::start_hello;
                s.m.start_program("HELLO.EXE");
            }
        } else if (key == "W" || key == "w") {
            confirm(s, "Word Zinger         ");
            if (s.last_key == "YY") return Stage::StartZinger;
        } else if (key == "M" || key == "m") {
            confirm(s, "QUORB System        ");
            if (s.last_key == "YY") return Stage::StartQuorb;
        } else if (key == "Q" || key == "q") {
            confirm(s, "Quit                ");
            if (s.last_key == "YY") {
                Screen& screen = s.m.screen();
                screen.clear();
                s.m.beep();
                show(s, 1, 1, "Happy Keyboarding");
                s.m.end_program();
            }
        }
        if (s.last_key != "NN") break;
        s.step = steps::screen;
    }
    s.prompt_row = 22;
    s.prompt_col = 2;
    return Stage::Options;
}

Stage options_screen(DrillsState& s) {
    s.step = steps::screen;
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    draw_state_box(s, 2, 8, 15, 58);
    chime(s, chime_options);
    const Settings& set = s.settings;
    show(s, 4, 25, "Options in Effect", Video::Reverse);
    show(s, 6, 15, "Show each line speed?");
    show(s, 6, 58, yes_no(set.line_speed_on));
    show(s, 7, 15, "Auto correct?");
    show(s, 7, 58, yes_no(set.auto_correct_on));
    if (set.auto_correct_on != 1) show(s, 8, 15, "The correct key MUST be typed!");
    show(s, 10, 15, "Play tunes?");
    show(s, 10, 58, yes_no(set.tunes_on));
    show(s, 11, 15, "Show names?");
    show(s, 11, 58, yes_no(set.show_names_on));
    show(s, 13, 15, "Exam topics available?");
    if (s.settings.user_exams_on == 1) s.settings.text_exams_on = 1;
    show(s, 13, 58, yes_no(set.text_exams_on));
    show(s, 23, 2, "Esc", Video::Reverse);
    show(s, 23, 5, " to back up.");
    space_bar_prompt(s);
    if (s.last_key == keys::esc) return Stage::TitleScreen;
    return Stage::SignIn;
}

}  // namespace clv::drills
