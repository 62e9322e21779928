// SPDX-License-Identifier: MIT
// The prompts EXAMS' screens share: the press-any-key prompt and the portion
// prompt of the exam.
#include "editor/prompts.h"

namespace clv::exams {

Key press_any_key(ExamsState& s, int clear_from_row) {
    KeyPrompt prompt{.row = 23, .col = 30, .text = "Press any key.  "};
    if (clear_from_row != 0) {
        prompt.erase = Erase::Rows;
        prompt.erase_width = 79;
        prompt.erase_from = clear_from_row;
    }
    return press_key(s.m, prompt).key;
}

std::optional<int> portion_prompt(ExamsState& s) {
    Screen& screen = s.m.screen();
    for (;;) {
        show(screen, 11, 16, "Which portion of the exam?");
        show(screen, 12, 16, "1 Lines 1-8,  2 Lines 9-16, or  3 Lines 17-24");
        Key key = s.m.get_key();
        if (key == keys::esc) return std::nullopt;
        if (key == "1" || key == "2" || key == "3") return key[0] - '0';
        show(screen, 13, 16, "Type 1, 2, or 3!");
        s.m.beep();
    }
}

}  // namespace clv::exams
