// SPDX-License-Identifier: MIT
// The exercise runner: the opening screen and the 24 lines typed key by key,
// with tones, hints, the error records and the scoring of lines 17-24.
#include <string>

#include "classdir/history.h"
#include "drills/prompts.h"
#include "drills/scoring.h"
#include "drills/seat_presence.h"
#include "drills/stages.h"
#include "kit/step_guard.h"
#include "machine/failure.h"
#include "machine/keys.h"

namespace clv::drills {

namespace {

// Most entries each error record holds; one more is failure 15.
constexpr std::size_t max_error_entries = 255;

enum class LineEnd { Typed, Skipped, Abandoned, Esc, F1 };

// How a typed line ended, how many wrong keys it had and when its first key
// came (the stopwatch's start, in seconds of the time of day).
struct LineResult {
    LineEnd end = LineEnd::Typed;
    int errors = 0;
    long started = 0;
};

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

// Score a finished progress-check line: stop the watch started at its first
// key and show the line's speed when asked to; what the line adds to the
// exercise's speed sum.
int score_line(DrillsState& s, int chars, const LineResult& line) {
    const StepGuard step(s.step, Step::ScoreLine);
    const int line_errors = line.errors;
    const int speed = line_speed(chars, stopwatch_elapsed(s, line.started));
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
    return counted_speed(s.exercise_number, speed, line_errors);
}

// Append one error to the records: the expected character and the key typed
// instead. A 256th entry is failure 15.
void record_error(DrillsState& s, ExerciseResult& records, char expected, const Key& typed) {
    const StepGuard step(s.step, Step::RecordError);
    if (records.error_keys.size() >= max_error_entries ||
        records.typed_keys.size() >= max_error_entries)
        throw Failure(fail::text_too_long, "error records full");
    records.error_keys += expected;
    // A special key's two-character code leaves its first character, NUL.
    records.typed_keys += typed.empty() ? '\0' : typed[0];
}

// Type line `number`; the errors of a progress-check line go into `records`.
LineResult type_line(DrillsState& s, int number, ExerciseResult& records) {
    const std::string& text = s.exercise_lines[number];
    const int n = static_cast<int>(text.size());
    LineResult line;
    if (number == first_scored_line) {
        show(s, 6, 15, "Progress Check");
        s.m.beep();
    }
    s.m.flush_keys();
    show(s, 8, 2, "Line #");
    s.m.screen().print_number(number);
    for (int row = 9; row <= 11; ++row) show(s, row, 1, std::string(Screen::cols, ' '));
    // Exercise 1, the user-made exam and a practice drill show the line to
    // type; every exercise does when the class has its lines on the screen.
    if (s.exercise_number == 1 || s.exercise_number == 49 || s.options.lines_on_screen ||
        is_practice(s.exercise_number))
        show(s, 10, 2, text);

    for (int p = 1; p <= n; ++p) {
        const char expected = text[p - 1];
        bool hint_armed = false;
        for (;;) {
            show(s, 11, p + 1, "^");
            const Key k = s.m.get_key();
            presence_at_key(s);
            if (p == 1) line.started = stopwatch_start(s);
            bool right = is_char(k, expected);
            if (!right) {
                if (k == keys::enter && p == 1)
                    return {LineEnd::Skipped, line.errors, line.started};
                if (k == keys::enter && p < n) {
                    s.m.beep();
                    show(s, 11, 5, "You did not type entire line.");
                    drill_pause(s);
                    return {LineEnd::Abandoned, line.errors, line.started};
                }
                if (k == keys::esc) {
                    show(s, 11, 5, "You pressed Esc!");
                    s.m.beep();
                    drill_pause(s);
                    return {LineEnd::Esc, line.errors, line.started};
                }
                if (answer_of(k) == Answer::F1) return {LineEnd::F1, line.errors, line.started};
                ++line.errors;
                s.m.key_tone(40, 2);
                if (number >= first_scored_line) record_error(s, records, expected, k);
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
    return line;
}

// Lines 1-24 typed into `result`, which holds what was typed however the
// exercise ends; where it goes on.
Stage type_lines(DrillsState& s, ExerciseResult& result) {
    const StepGuard step(s.step, Step::Typing);
    int speed_sum = 0;
    // A practice drill is the progress check alone.
    const int first = is_practice(s.exercise_number) ? first_scored_line : 1;
    for (int number = first; number <= last_line; ++number) {
        const LineResult line = type_line(s, number, result);
        switch (line.end) {
            case LineEnd::Esc:
                return Stage::MainMenu;
            case LineEnd::F1:
                return lock_key_status(s);
            case LineEnd::Skipped:
            case LineEnd::Abandoned:
                presence_at_line(s, number, false, 0, line.errors, 0);
                continue;
            case LineEnd::Typed:
                break;
        }
        const int chars = static_cast<int>(s.exercise_lines[number].size());
        if (number >= first_scored_line) {
            const int speed = score_line(s, chars, line);
            speed_sum += speed;
            result.error_total += line.errors;
            result.scored_characters += chars;
            presence_at_line(s, number, true, speed, line.errors, chars);
        } else {
            presence_at_line(s, number, false, 0, line.errors, chars);
        }
    }
    result.average_speed = average_speed(speed_sum);
    return Stage::ProgressCheck;
}

}  // namespace

Stage run_exercise(DrillsState& s) {
    s.step = Step::ExerciseOpening;
    draw_exercise_frame(s);
    show(s, 11, 20, "Press any key");
    const Key start = s.m.get_key();
    if (start == keys::esc) return Stage::MainMenu;
    if (answer_of(start) == Answer::F1) return lock_key_status(s);

    // What was typed is the last exercise however the typing ends: finished,
    // left with Esc or F1, or unwound by a failure (the error handler empties
    // its records after too many errors; the error analysis reads them).
    s.last_exercise = ExerciseResult{};
    return type_lines(s, s.last_exercise);
}

}  // namespace clv::drills
