// SPDX-License-Identifier: MIT
// Option g: which exams and game words the students are offered, and the way to
// EXAMS, where the instructor writes them (the settings are saved first).
#include "command/prompts.h"
#include "command/stages.h"

namespace clv::quorb {

namespace {

// Runs the test selection screen as two nested loops: the outer one redraws the options with their
// current Yes or No, the inner one reads keys until one calls for a redraw or leaves. Choices a to
// c change the settings held in the state at once, and nothing here writes them to disk. Choice d
// returns the stage that saves and starts EXAMS, but only after a Yes.
const char* yes_no(int field) { return field == 1 ? "Yes" : "No"; }

// Any value other than 1 counts as off, as in yes_no, so a stored 5 shows No and turns into 1.
void flip(int& field) { field = field == 1 ? 0 : 1; }

bool is_key(const Key& key, char letter) {
    // The letter must be passed in lower case, since the capital is computed from it.
    return key.size() == 1 && (key[0] == letter || key[0] == letter - 'a' + 'A');
}

}  // namespace

Stage user_tests(QuorbState& s) {
    s.step = Step::UserTests;
    for (;;) {
        option_screen(s, {.title = "Option g    User Test System"});
        show(s, 9, 15, "Selection    -  -  - Type -  -  -");
        show(s, 9, 54, "Available?");
        show(s, 11, 16, "   a         Exams in text");
        show(s, 11, 58, yes_no(s.settings.text_exams_on));
        show(s, 13, 16, "   b         User created exams");
        show(s, 13, 58, yes_no(s.settings.user_exams_on));
        show(s, 15, 16, "   c         User Word Zinger words");
        show(s, 15, 58, yes_no(s.settings.user_words_on));
        show(s, 17, 16, "   d         Develop exams/words");
        show(s, 19, 29, "Your selection? ");

        bool redraw = false;
        while (!redraw) {
            // Keys typed ahead are dropped, so a selection answers the screen as it now stands.
            s.m.flush_keys();
            const Key key = s.m.get_key();
            Screen& screen = s.m.screen();
            if (key == keys::esc || is_key(key, 'e')) return Stage::Menu;
            redraw = true;
            if (is_key(key, 'a')) {
                flip(s.settings.text_exams_on);
            } else if (is_key(key, 'b')) {
                flip(s.settings.user_exams_on);
            } else if (is_key(key, 'c')) {
                flip(s.settings.user_words_on);
            } else if (is_key(key, 'd')) {
                next_row(s, 28);
                screen.print("Are you sure  Y/N? ", End::Stay);
                const Key sure = s.m.get_key();
                if (answer_of(sure) == Answer::Yes) return Stage::LeaveForExams;
                s.m.beep();
            } else {
                screen.print(" Type a - d!", End::NewLine);
                s.m.beep();
                // Staying in the inner loop keeps the hint visible, which a redraw would replace.
                redraw = false;
            }
        }
    }
}

}  // namespace clv::quorb
