// SPDX-License-Identifier: MIT
// DRILLS' screen routines: prompts, name entry, pause, stopwatch.
#include "drills/prompts.h"

#include "classdir/names.h"

namespace clv::drills {

namespace {

// Puts DRILLS' own texts and positions on the suite's shared prompt routines, working through the
// machine held in DrillsState. Name entry alone loops, asking again until the name passes
// check_name or the student gives up. The stopwatch keeps no state of its own: the caller holds
// the start and hands it back.
constexpr long seconds_per_day = 24L * 3600;

// Blank row 20 from column 15 on (the blanks run on into row 21) and show why the
// name was refused there.
void refuse_name(DrillsState& s, std::string_view why) {
    s.m.beep();
    show(s, 20, 15, std::string(80, ' '));
    show(s, 20, 15, why);
}

}  // namespace

void show(DrillsState& s, int row, int col, std::string_view text, Video video) {
    clv::show(s.m.screen(), row, col, text, video);
}

void caps_lock_off(DrillsState& s) { clv::caps_lock_off(s.m, caps_mark); }

void chime(DrillsState& s, std::string_view tune) { s.m.play(tune); }

Key space_bar_prompt(DrillsState& s, PromptPosition at) {
    return press_key(s.m, {.row = at.row,
                           .col = at.col,
                           .text = "Press space bar to continue.       ",
                           .erase = Erase::Prompt,
                           .erase_width = 40})
        .key;
}

Answer yes_no_prompt(DrillsState& s, PromptPosition at) {
    const Answer answer = yes_no(s.m);
    if (answer == Answer::Yes) show(s, at.row, at.col, "Just a moment please             ");
    return answer;
}

std::optional<std::string> name_entry(DrillsState& s, int entry_row) {
    const int r = entry_row;
    for (;;) {
        // Keys typed during the last refusal's pause are still pending; dropped here, they cannot
        // run into the new name.
        s.m.flush_keys();
        // Clearing stops at row 19 so that a refusal on row 20 stays readable while the name is
        // typed again.
        for (int row = r; row <= 19; ++row) show(s, row, 1, std::string(Screen::cols, ' '));
        show(s, r, 15, "Type EXACT name and press Enter.");
        show(s, r + 2, 15, std::string(12, '_'));
        // Drawing the underscores left the cursor behind them, so it goes back to the first one
        // before the line is read.
        s.m.screen().locate(r + 2, 15);
        const NameCheck check = check_name(s.m.line_input());
        switch (check.fault) {
            case NameFault::None:
                return check.name;
            case NameFault::TooShort:
                s.m.beep();
                show(s, r + 3, 15, "Enter full name!");
                show(s, r + 4, 15, "Try again  Y/N?");
                if (answer_of(s.m.get_key()) != Answer::Yes) return std::nullopt;
                break;
            case NameFault::TooLong:
                refuse_name(s, "Limit of 12 characters.  Please re-type.");
                break;
            case NameFault::NotLetters:
                refuse_name(s, "Use all letters, then press Enter.");
                show(s, 21, 15, "Do not use spaces or punctuation.");
                drill_pause(s);
                break;
        }
    }
}

void drill_pause(DrillsState& s) { pause(s.m, s.settings.drill_delay); }

long stopwatch_start(DrillsState& s) { return s.m.time_of_day().seconds_of_day(); }

long stopwatch_elapsed(DrillsState& s, long start) {
    const long elapsed = s.m.time_of_day().seconds_of_day() - start;
    // A negative difference means midnight has passed: start 86390 and now 5 give -86385, and
    // adding 86400 gives 15 seconds. One midnight at most can be made up for.
    return elapsed < 0 ? elapsed + seconds_per_day : elapsed;
}

}  // namespace clv::drills
