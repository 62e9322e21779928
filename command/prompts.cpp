// SPDX-License-Identifier: MIT
// The prompts every screen of QUORB shares.
#include "command/prompts.h"

#include "classdir/names.h"

namespace clv::quorb {

namespace {

void blank_row(QuorbState& s, int row, int count) { show(s, row, 1, std::string(count, ' ')); }

}  // namespace

void show(QuorbState& s, int row, int col, std::string_view text, Video video) {
    clv::show(s.m.screen(), row, col, text, video);
}

void next_row(QuorbState& s, int col) {
    Screen& screen = s.m.screen();
    if (screen.col() != 1) screen.newline();
    screen.tab(col);
}

Reply answer_key(QuorbState& s) {
    // The key is read before the flush, so the first key waiting is the answer and the rest are
    // dropped. It is returned as well because messages must tell "1" from "2".
    Key key = s.m.get_key();
    s.m.flush_keys();
    return {answer_of(key), key};
}

void pause(QuorbState& s) { clv::pause(s.m, s.settings.drill_delay, AfterPause::DiscardKeys); }

void continue_prompt(QuorbState& s) {
    // A clear_from_row of 0 stands for the whole screen; any other value is the first row to
    // blank.
    const bool whole_screen = s.clear_from_row == 0;
    press_key(s.m, {.row = 23,
                    .col = 2,
                    .text = "Press any key  ",
                    .erase = whole_screen ? Erase::Screen : Erase::Rows,
                    .erase_width = 79,
                    .erase_from = s.clear_from_row});
    if (whole_screen) s.m.screen().locate(2, 1);
}

// Loops until it has a valid name, Esc as the first key, or a refusal to try again after a short
// name. Callers must test `how` before using `name`, which is empty in the last two cases. The
// gate counts GaveUp as a failed attempt, while password_change starts its screen over.
EnteredName name_prompt(QuorbState& s, int row, Echo echo) {
    for (;;) {
        s.m.flush_keys();
        // Blanking stops at row 19, so with the prompt at row 10 or 15 a warning on row 20 stays
        // readable while the name is typed again.
        for (int r = row; r <= 19; ++r) blank_row(s, r, Screen::cols);
        show(s, row, 20, "Type name and press Enter.");
        show(s, row + 2, 20, std::string(max_name_letters, '_'));

        // The first key stands at column 20 and the line entry follows it.
        const Key first = s.m.get_key();
        if (first == keys::esc) return {EnteredName::How::Escape, {}};
        std::string text;
        // Enter as the first key skips the line entry and sends an empty text to check_name.
        if (first != keys::enter) {
            show(s, row + 2, 20, echo == Echo::Masked ? "*" : first);
            s.m.screen().locate(row + 2, 21);
            // get_key has already consumed the first key, so it is shown by hand above, masked if
            // need be, and put back in front of the rest here.
            text = first + s.m.line_input(echo);
        }
        const NameCheck check = check_name(text);
        switch (check.fault) {
            case NameFault::None:
                return {EnteredName::How::Name, check.name};
            case NameFault::TooShort:
                s.m.beep();
                next_row(s, 20);
                s.m.screen().print("Enter full name!", End::Stay);
                next_row(s, 20);
                s.m.screen().print("Try again  Y/N?", End::Stay);
                // Anything but Y gives up, Esc included, and is reported as GaveUp, not Escape.
                if (answer_of(s.m.get_key()) != Answer::Yes) return {EnteredName::How::GaveUp, {}};
                break;
            case NameFault::TooLong:
                s.m.beep();
                // The two warnings share this row and differ in length, 20 and 42 characters, so
                // the old one is blanked before the new one is written.
                show(s, 20, 15, std::string(80, ' '));
                show(s, 20, 15, "Limit of 12 letters.");
                break;
            case NameFault::NotLetters:
                s.m.beep();
                show(s, 20, 15, std::string(80, ' '));
                show(s, 20, 15, "Use all letters, no spaces or punctuation!");
                pause(s);
                break;
        }
    }
}

// Numbers run from 1 while the table is indexed from 0. Name 7 is students[6] and lands on
// first_row + 1 at column 20. Columns are at least 15 apart, which leaves room for names of 12
// letters.
void names_grid(QuorbState& s, int first_row) {
    constexpr int columns[5] = {4, 20, 35, 50, 65};
    for (int n = 1; n <= student_count; ++n) {
        show(s, first_row + (n - 1) / 5, columns[(n - 1) % 5], s.students[n - 1].name);
    }
}

// OptionScreen's defaults carry the usual layout, so a caller such as delete_student sets just the
// title.
void option_screen(QuorbState& s, const OptionScreen& o) {
    open_screen(s.m, o.box, o.title_row, o.title_col, o.title);
    show(s, o.esc_row, o.esc_col, "Esc for Command Module.");
}

}  // namespace clv::quorb
