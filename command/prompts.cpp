// The prompts every screen of QUORB shares.
#include "command/prompts.h"

#include "common/box.h"

namespace clv::quorb {

namespace {

constexpr std::size_t longest_name = 12;

bool is_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void blank_row(QuorbState& s, int row, int count) { show(s, row, 1, std::string(count, ' ')); }

}  // namespace

void show(QuorbState& s, int row, int col, std::string_view text, Video video) {
    Screen& screen = s.m.screen();
    screen.locate(row, col);
    screen.color(video == Video::Reverse ? 0 : 7, video == Video::Reverse ? 7 : 0);
    screen.print(text, End::Stay);
    screen.color(7, 0);
}

void next_row(QuorbState& s, int col) {
    Screen& screen = s.m.screen();
    if (screen.col() != 1) screen.newline();
    screen.tab(col);
}

Key answer_key(QuorbState& s) {
    Key key = s.m.get_key();
    if (key == "y") key = "Y";
    if (key == "n") key = "N";
    if (key == keys::esc) key = "E";
    s.m.flush_keys();
    return key;
}

void pause(QuorbState& s) {
    s.m.pause_ms(s.settings.drill_delay);
    s.m.flush_keys();
}

void continue_prompt(QuorbState& s) {
    s.m.flush_keys();
    show(s, 23, 2, "Press any key  ");
    s.m.get_key();
    Screen& screen = s.m.screen();
    if (s.clear_from_row == 0) {
        screen.clear();
        screen.locate(2, 1);
        return;
    }
    for (int row = s.clear_from_row; row <= 24; ++row) blank_row(s, row, 79);
    screen.locate(s.clear_from_row, 1);
}

EnteredName name_prompt(QuorbState& s, int row, Echo echo) {
    for (;;) {
        s.m.flush_keys();
        for (int r = row; r <= 19; ++r) blank_row(s, r, 78);
        show(s, row, 20, "Type name and press Enter.");
        show(s, row + 2, 20, std::string(longest_name, '_'));

        Key first = s.m.get_key();
        if (first == keys::esc) return {EnteredName::How::Escape, {}};
        std::string text;
        if (first != keys::enter) {
            show(s, row + 2, 20, echo == Echo::Masked ? "*" : first);
            s.m.screen().locate(row + 2, 21);
            text = first + s.m.line_input(echo);
        }

        bool again = false;
        for (;;) {
            if (text.size() <= 1) {
                s.m.beep();
                next_row(s, 20);
                s.m.screen().print("Enter full name!", End::Stay);
                next_row(s, 20);
                s.m.screen().print("Try again  Y/N?", End::Stay);
                Key key = s.m.get_key();
                if (key != "Y" && key != "y") return {EnteredName::How::GaveUp, {}};
                again = true;
                break;
            }
            if (text.back() != '_') break;
            text.pop_back();
        }
        if (again) continue;

        if (text.size() > longest_name) {
            s.m.beep();
            show(s, 20, 15, std::string(80, ' '));
            show(s, 20, 15, "Limit of 12 letters.");
            continue;
        }
        std::string name;
        for (char c : text) {
            auto ch = static_cast<unsigned char>(c);
            if (!is_letter(ch)) break;
            name += static_cast<char>(ch >= 'a' ? ch - 32 : ch);
        }
        if (name.size() != text.size()) {
            s.m.beep();
            show(s, 20, 15, std::string(80, ' '));
            show(s, 20, 15, "Use all letters, no spaces or punctuation!");
            pause(s);
            continue;
        }
        return {EnteredName::How::Name, name};
    }
}

void names_grid(QuorbState& s, int first_row) {
    constexpr int columns[5] = {4, 20, 35, 50, 65};
    for (int n = 1; n <= student_count; ++n) {
        show(s, first_row + (n - 1) / 5, columns[(n - 1) % 5], s.students[n - 1].name);
    }
}

void option_screen(QuorbState& s, const OptionScreen& o) {
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.clear();
    draw_box(screen, o.top, o.left, o.height, o.width);
    show(s, o.title_row, o.title_col, o.title);
    show(s, o.esc_row, o.esc_col, "Esc for Command Module.");
}

}  // namespace clv::quorb
