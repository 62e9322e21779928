// SPDX-License-Identifier: MIT
// The progress check: the band against the target speed, the flying arrow, the
// band's tune and messages, the record question and the recording of the result.
#include <string>
#include <string_view>

#include "classdir/history.h"
#include "classdir/progress.h"
#include "drills/error_analysis.h"
#include "drills/prompts.h"
#include "drills/scoring.h"
#include "drills/stages.h"
#include "machine/failure.h"

namespace clv::drills {

namespace {

// The line of the arrow shot at the target: two blanks, ">>>", four double
// horizontal lines and the point.
constexpr std::string_view arrow = "  >>>\xCD\xCD\xCD\xCD>";
constexpr int arrow_row = 11;
constexpr std::int64_t arrow_step_ms = 150;

void put(Screen& screen, int row, int col, unsigned char ch, int times = 1) {
    screen.locate(row, col);
    for (int i = 0; i < times; ++i) screen.put_char(ch);
}

// The target at the right of the screen, in the current colours.
void draw_target(Screen& screen) {
    constexpr unsigned char slash = '/', backslash = '\\', lower = 220, full = 219, upper = 223;
    put(screen, 5, 65, slash);
    put(screen, 5, 66, backslash);
    put(screen, 6, 63, slash);
    put(screen, 6, 68, backslash);
    put(screen, 7, 61, slash);
    put(screen, 7, 70, backslash);
    put(screen, 8, 59, lower, 14);
    for (int row = 9; row <= 13; ++row) {
        put(screen, row, 59, full);
        put(screen, row, 72, full);
    }
    put(screen, 10, 63, upper, 6);
    put(screen, 10, 62, full);
    put(screen, 10, 69, full);
    put(screen, 11, 62, full);
    put(screen, 11, 65, full, 2);
    put(screen, 11, 69, full);
    put(screen, 12, 62, full);
    put(screen, 12, 69, full);
    put(screen, 12, 63, lower, 6);
    put(screen, 14, 59, upper, 14);
}

void draw_arrow(Screen& screen, int row, int col) {
    screen.locate(row, col);
    screen.print(arrow, End::Stay);
}

void play_band_tune(DrillsState& s, int band) {
    if (band_tune_due(band, s.settings.tunes_on)) s.m.play(band_tune(band));
}

void show_band_messages(DrillsState& s, int band) {
    switch (band) {
        case 1:
            show(s, 19, 40, "Not up to target speed.");
            break;
        case 2:
            show(s, 18, 40, "You almost missed target speed range!");
            show(s, 19, 40, "Please increase typing speed.");
            break;
        case 3:
            show(s, 18, 40, "Almost a Bull's-eye.");
            show(s, 19, 40, "Please increase typing speed.");
            break;
        case 4:
            show(s, 18, 40, "Bull's-eye!");
            show(s, 19, 40, "You made target speed!");
            break;
        case 5:
            show(s, 18, 40, "Heavenly typing!");
            show(s, 19, 40, "Exceeded target speed!");
            break;
        default:
            show(s, 18, 30, "Exceeded target speed with no errors!");
            break;
    }
}

// After the record question: the offer of the error analysis.
Stage offer_analysis(DrillsState& s) {
    s.step = Step::AnalysisPrompt;
    show(s, 21, 1, std::string(238, ' '));
    show(s, 21, 2, "Press F2 to analyze errors.");
    const Key key = space_bar_prompt(s, screen_prompt);
    return answer_of(key) == Answer::F2 ? Stage::ErrorAnalysis : Stage::ReportCard;
}

// The register's own failure: it is there but is no register (too short, a
// number that is none, an over-long item, too large).
bool register_damaged(const Failure& f) {
    if (f.code() == fail::not_regular_file)
        return f.file_fault() == Failure::FileFault::Damaged && f.file() == progress_file;
    return damaged_file_code(f.code());
}

}  // namespace

Stage progress_check(DrillsState& s) {
    s.step = Step::ProgressScreen;
    Screen& screen = s.m.screen();
    open_screen(s.m);
    const ExerciseResult& result = s.last_exercise;
    const int band = speed_band(result.average_speed, s.target_speed, result.error_total);

    draw_target(screen);
    const int stop_col = arrow_column(band);
    for (int c = 1; c <= stop_col; ++c) {
        draw_arrow(screen, arrow_row, c);
        s.m.tone(c + 40, 1);
        s.m.pause_ms(arrow_step_ms);
    }
    if (band == 1) {
        for (int r = arrow_row; r <= 22; ++r) {
            show(s, r, stop_col, std::string(10, ' '));
            draw_arrow(screen, r + 1, stop_col);
            s.m.tone(100 - r, 1);
        }
    }
    if (band == 5) {
        play_band_tune(s, band);
        screen.color(31, 0);
        draw_arrow(screen, arrow_row, stop_col);
        screen.color(7, 0);
    } else if (band == 6) {
        screen.color(31, 0);
        draw_target(screen);
        draw_arrow(screen, arrow_row, stop_col);
        screen.color(7, 0);
        play_band_tune(s, band);
    } else {
        play_band_tune(s, band);
    }
    show_band_messages(s, band);

    show(s, 1, 25, "Progress Analysis", Video::Reverse);
    show(s, 4, 2, "Your speed was");
    screen.print_number(result.average_speed);
    screen.print("Words/Minute with", End::Stay);
    screen.print_number(result.error_total);
    screen.print("errors.", End::Stay);

    s.step = Step::RecordQuestion;
    s.m.flush_keys();
    show(s, 21, 2, "Record results of " + exercise_title(s) + " exercise  Y/N?");
    s.m.flush_keys();
    const Key answer = s.m.get_key();
    if (answer_of(answer) != Answer::Yes) return offer_analysis(s);
    // A practice drill is recorded in the history alone, never in the register.
    if (is_practice(s.exercise_number)) return Stage::RecordResult;

    s.step = Step::StoreResult;
    if (s.current_student < 1 || s.current_student > student_count)
        throw Failure(fail::illegal_call, "no student signed in");
    store_result(s.students, s.current_student,
                 Slot{s.exercise_number, result.average_speed, result.error_total});
    return Stage::RecordResult;
}

// The result goes into the register as it is on disk now (other seats may have
// recorded meanwhile), with the names this run registered; the table that is
// then on disk becomes this run's.
Stage record_result(DrillsState& s) {
    if (is_practice(s.exercise_number)) {
        record_practice(s);
        return offer_analysis(s);
    }
    s.step = Step::WriteProgress;
    const std::string name = s.students[static_cast<std::size_t>(s.current_student - 1)].name;
    const Slot result{s.exercise_number, s.last_exercise.average_speed,
                      s.last_exercise.error_total};
    // The class history gets the result with its date, its seat and the keys
    // missed, as the error analysis examines them.
    const Seat& seat = s.m.seat();
    const ExerciseResult& last = s.last_exercise;
    const HistoryEntry dated{iso_8601(s.m.local_time()),
                             name,
                             result.exercise,
                             result.speed,
                             result.errors,
                             last.scored_characters,
                             seat.login,
                             seat.host,
                             count_missed_keys(examined_errors(last.error_keys, last.error_total))};
    int entry = 0;
    StudentTable now;
    try {
        now = update_progress(
            s.m.disk(),
            [&](StudentTable& table) { entry = record_into(table, s.new_names, name, result); },
            [&] { return entry == 0 ? std::string() : format_history_line(dated); });
    } catch (const Failure& f) {
        if (!register_damaged(f)) throw;
        // A register that cannot be read cannot take the result; the history
        // can, and the student is told so with the register's failure. Should
        // the history fail too, the recording is tried again from the start.
        s.m.disk().append_log(history_file, format_history_line(dated));
        s.step = Step::RegisterDamaged;
        throw;
    }
    if (entry == 0) {
        // Other seats took the last free entries since this student signed in.
        s.m.beep();
        show(s, 19, 1, "**Disk full- See instructor **");
        show_room_in_lab(s);
        space_bar_prompt(s, screen_prompt);
        return offer_analysis(s);
    }
    s.students = now;
    s.current_student = entry;
    s.new_names.clear();
    return offer_analysis(s);
}

}  // namespace clv::drills
