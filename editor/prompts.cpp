// The routines EXAMS' screens share: text in a video, the press-any-key prompt
// and the portion prompt of the exam.
#include <string>

#include "editor/screens.h"

namespace clv::exams {

bool is_yes(std::string_view key) { return key == "Y" || key == "y"; }

void show(ExamsState& s, int row, int col, std::string_view text, Video video) {
    Screen& screen = s.m.screen();
    screen.locate(row, col);
    if (video == Video::Reverse) {
        screen.color(0, 7);
    } else {
        screen.color(7, 0);
    }
    screen.print(text, End::Stay);
    screen.color(7, 0);
}

void clear_screen(ExamsState& s) {
    s.m.screen().color(7, 0);
    s.m.screen().clear();
}

void press_any_key(ExamsState& s, int clear_from_row) {
    Screen& screen = s.m.screen();
    const int row = screen.row();
    const int col = screen.col();
    s.m.flush_keys();
    show(s, 23, 30, "Press any key.  ");
    s.last_key = s.m.get_key();
    if (clear_from_row == 0) return;
    // What was being written goes on where it was.
    for (int r = clear_from_row; r <= 24; ++r) show(s, r, 1, std::string(79, ' '));
    screen.locate(row, col);
}

std::optional<int> portion_prompt(ExamsState& s) {
    for (;;) {
        show(s, 11, 16, "Which portion of the exam?");
        show(s, 12, 16, "1 Lines 1-8,  2 Lines 9-16, or  3 Lines 17-24");
        Key key = s.m.get_key();
        if (key == keys::esc) return std::nullopt;
        if (key == "1" || key == "2" || key == "3") return key[0] - '0';
        show(s, 13, 16, "Type 1, 2, or 3!");
        s.m.beep();
    }
}

}  // namespace clv::exams
