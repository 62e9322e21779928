// The exercise runner: the opening screen and the 24 lines typed key by key,
// with tones, hints, the error records and the scoring of lines 17-24.
#include <string>

#include "common/keys.h"
#include "drills/engine.h"
#include "drills/lock_keys.h"
#include "drills/prompts.h"
#include "drills/scoring.h"

namespace clv::drills {

namespace {

enum class LineEnd { Typed, Skipped, Abandoned, Esc, F1 };

void draw_exercise_frame(DrillsState& s) {
    open_screen(s.m, {2, 5, 5, 50}, 3, 8, "Clavitor");
    show(s, 4, 8, "Exercise for:  " + exercise_title(s));
}

// The expected character on row 9 over its place; a blank shows as a middle dot.
void show_hint(DrillsState& s, int p, char expected) {
    constexpr char middle_dot = '\xFA';
    show(s, 9, p + 1, std::string(1, expected == ' ' ? middle_dot : expected));
}

bool is_char(const Key& key, char c) { return key.size() == 1 && key[0] == c; }

// Score a finished progress-check line: stop the watch, show the line's speed
// when asked to, and add to the exercise's totals.
void score_line(DrillsState& s, int chars, int line_errors) {
    s.step = Step::ScoreLine;
    stopwatch_stop(s);
    const int speed = line_speed(chars, s.elapsed_seconds);
    if (s.settings.line_speed_on != 0) {
        Screen& screen = s.m.screen();
        show(s, 13, 10, "Typing speed");
        screen.print_number(speed);
        screen.print("less", End::Stay);
        screen.print_number(line_errors);
        screen.print("errors", End::Stay);
        show(s, 14, 10, "Net typing speed");
        screen.print_number(net_speed(speed, line_errors));
        screen.print("words/minute.", End::Stay);
        drill_pause(s);
        show(s, 13, 10, std::string(45, ' '));
        show(s, 14, 10, std::string(45, ' '));
    }
    s.error_total += line_errors;
    s.speed_sum += counted_speed(s.exercise_number, speed, line_errors);
}

// Type line `number`; its errors are counted in `line_errors`.
LineEnd type_line(DrillsState& s, int number, int& line_errors) {
    const std::string& text = s.exercise_lines[number];
    const int n = static_cast<int>(text.size());
    line_errors = 0;
    if (number == first_scored_line) {
        show(s, 6, 15, "Progress Check");
        s.m.beep();
    }
    s.m.flush_keys();
    show(s, 8, 2, "Line #");
    s.m.screen().print_number(number);
    for (int row = 9; row <= 11; ++row) show(s, row, 1, std::string(Screen::cols, ' '));
    if (s.exercise_number == 1 || s.exercise_number == 49) show(s, 10, 2, text);

    for (int p = 1; p <= n; ++p) {
        const char expected = text[p - 1];
        bool hint_armed = false;
        for (;;) {
            show(s, 11, p + 1, "^");
            const Key k = s.m.get_key();
            if (p == 1) stopwatch_start(s);
            bool right = is_char(k, expected);
            if (!right) {
                if (k == keys::enter && p == 1) return LineEnd::Skipped;
                if (k == keys::enter && p < n) {
                    s.m.beep();
                    show(s, 11, 5, "You did not type entire line.");
                    drill_pause(s);
                    return LineEnd::Abandoned;
                }
                if (k == keys::esc) {
                    show(s, 11, 5, "You pressed Esc!");
                    s.m.beep();
                    drill_pause(s);
                    return LineEnd::Esc;
                }
                if (answer_of(k) == Answer::F1) return LineEnd::F1;
                ++line_errors;
                s.m.key_tone(40, 2);
                if (number >= first_scored_line) {
                    record_error(s, expected, k);
                    s.step = Step::Typing;
                }
                if (s.settings.auto_correct_on == 1) {
                    show_hint(s, p, expected);
                    right = true;
                } else {
                    if (hint_armed) show_hint(s, p, expected);
                    hint_armed = true;
                }
            }
            if (right) {
                s.m.key_tone(220, 1);
                show(s, 10, p + 1, std::string(1, expected));
                show(s, 11, p + 1, " ");
                break;
            }
        }
    }
    while (s.m.get_key() != keys::enter) {
    }
    return LineEnd::Typed;
}

}  // namespace

void record_error(DrillsState& s, char expected, const Key& typed) {
    s.step = Step::RecordError;
    if (s.error_keys.size() >= max_error_entries || s.typed_keys.size() >= max_error_entries)
        throw Failure(fail::text_too_long, "error records full");
    s.error_keys += expected;
    // A special key's two-character code leaves its first character, NUL.
    s.typed_keys += typed.empty() ? '\0' : typed[0];
}

Stage run_exercise(DrillsState& s) {
    s.step = Step::ExerciseOpening;
    draw_exercise_frame(s);
    show(s, 11, 20, "Press any key");
    const Key start = s.m.get_key();
    if (start == keys::esc) return Stage::MainMenu;
    if (answer_of(start) == Answer::F1) return lock_key_status(s);

    s.error_keys.clear();
    s.typed_keys.clear();
    s.speed_sum = 0;
    s.error_total = 0;

    for (int number = 1; number <= last_line; ++number) {
        s.step = Step::Typing;
        int line_errors = 0;
        switch (type_line(s, number, line_errors)) {
            case LineEnd::Esc:
                return Stage::MainMenu;
            case LineEnd::F1:
                return lock_key_status(s);
            case LineEnd::Skipped:
            case LineEnd::Abandoned:
                continue;
            case LineEnd::Typed:
                break;
        }
        if (number >= first_scored_line)
            score_line(s, static_cast<int>(s.exercise_lines[number].size()), line_errors);
    }
    return Stage::ProgressCheck;
}

}  // namespace clv::drills
