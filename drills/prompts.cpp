// The shared screen routines of DRILLS: prompts, name entry, pause, stopwatch.
#include "drills/prompts.h"

#include <cctype>
#include <cstdint>

#include "common/box.h"
#include "common/keys.h"

namespace clv::drills {

namespace {

constexpr long seconds_per_day = 24L * 3600;

}  // namespace

bool is_f1(std::string_view key) { return key.size() == 1 && key[0] == f1_code; }
bool is_f2(std::string_view key) { return key.size() == 1 && key[0] == f2_code; }
bool is_yes(std::string_view key) { return key == "Y" || key == "y"; }

void show(DrillsState& s, int row, int col, std::string_view text, Video video) {
    Screen& screen = s.m.screen();
    screen.locate(row, col);
    switch (video) {
        case Video::Normal:
            screen.color(7, 0);
            break;
        case Video::Reverse:
            screen.color(0, 7);
            break;
        case Video::BlinkBright:
            screen.color(31, 0);
            break;
    }
    screen.print(text, End::Stay);
    screen.color(7, 0);
}

void draw_state_box(DrillsState& s, int top, int left, int height, int width) {
    s.box_top = top;
    s.box_left = left;
    s.box_height = height;
    s.box_width = width;
    draw_box(s.m.screen(), s.box_top, s.box_left, s.box_height, s.box_width);
}

void caps_lock_off(DrillsState& s) {
    s.m.set_keyboard_status(static_cast<std::uint8_t>(s.m.keyboard_status() & ~kbd::caps_lock));
    s.m.screen().poke_mono(3998, 24);
}

void chime(DrillsState& s, std::string_view tune) { s.m.play(tune); }

void space_bar_prompt(DrillsState& s) {
    s.m.flush_keys();
    show(s, s.prompt_row, s.prompt_col, "Press space bar to continue.       ");
    s.last_key = s.m.get_key();
    show(s, s.prompt_row, s.prompt_col, std::string(40, ' '));
}

void yes_no_prompt(DrillsState& s) {
    s.m.screen().print("  Y/N?", End::Stay);
    Key key = s.m.get_key();
    if (is_yes(key)) {
        s.last_key = "YY";
        show(s, s.prompt_row, s.prompt_col, "Just a moment please             ");
    } else {
        s.last_key = "NN";
    }
}

void name_entry(DrillsState& s) {
    const int r = s.entry_row;
    for (;;) {
        s.m.flush_keys();
        for (int row = r; row <= 19; ++row) show(s, row, 1, std::string(78, ' '));
        show(s, r, 15, "Type EXACT name and press Enter.");
        show(s, r + 2, 15, std::string(12, '_'));
        s.entered_name.clear();
        s.m.screen().locate(r + 2, 15);
        std::string line = s.m.line_input();

        // Underscores left at the end were never typed over.
        bool given_up = false;
        bool again = false;
        for (;;) {
            if (line.size() <= 1) {
                s.m.beep();
                show(s, r + 3, 15, "Enter full name!");
                show(s, r + 4, 15, "Try again  Y/N?");
                s.last_key = s.m.get_key();
                if (is_yes(s.last_key)) {
                    again = true;
                } else {
                    s.last_key = "E";
                    given_up = true;
                }
                break;
            }
            if (line.back() != '_') break;
            line.pop_back();
        }
        if (given_up) return;
        if (again) continue;

        if (line.size() > 12) {
            s.m.beep();
            show(s, 20, 15, std::string(80, ' '));
            show(s, 20, 15, "Limit of 12 characters.  Please re-type.");
            continue;
        }
        std::string name;
        bool letters_only = true;
        for (char c : line) {
            auto ch = static_cast<unsigned char>(c);
            bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
            if (!letter) {
                letters_only = false;
                break;
            }
            name += static_cast<char>(std::toupper(ch));
        }
        if (!letters_only) {
            s.m.beep();
            show(s, 20, 15, std::string(80, ' '));
            show(s, 20, 15, "Use all letters, then press Enter.");
            show(s, 21, 15, "Do not use spaces or punctuation.");
            drill_pause(s);
            continue;
        }
        s.entered_name = name;
        return;
    }
}

void drill_pause(DrillsState& s) { s.m.pause_ms(s.settings.drill_delay); }

void stopwatch_start(DrillsState& s) { s.start_seconds = s.m.time_of_day().seconds_of_day(); }

void stopwatch_stop(DrillsState& s) {
    long end = s.m.time_of_day().seconds_of_day();
    s.elapsed_seconds = end - s.start_seconds;
    if (s.elapsed_seconds < 0) s.elapsed_seconds += seconds_per_day;
}

}  // namespace clv::drills
