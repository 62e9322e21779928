// SPDX-License-Identifier: MIT
// DRILLS' hooks into the seat's presence file.
#include "drills/seat_presence.h"

#include "classdir/presence.h"
#include "drills/scoring.h"

namespace clv::drills {

// Keeps the seat's presence record in step with the run; without a presence object the hooks do
// nothing. The stage hook starts the figures afresh when another exercise begins, and the line
// hook then moves the line on and fills them in. Both share last_scored, the errors and characters
// of the previous scored line.
void presence_at_stage(DrillsState& s, Stage stage) {
    SeatPresence* presence = seat_presence();
    if (!presence) return;
    presence->change([&](Presence& p) {
        p.program = "DRILLS";
        if (s.current_student >= 1 && s.current_student <= student_count)
            p.student = s.students[static_cast<std::size_t>(s.current_student - 1)].name;
        const bool in_exercise = stage == Stage::Exercise;
        // Compared before p.exercise is set below; afterwards the two numbers would always match
        // and nothing would be reset.
        if (in_exercise && p.exercise != s.exercise_number) {
            p.line = 1;
            p.lines = last_line;
            p.speed.reset();
            p.errors.reset();
            p.recent_errors.reset();
            p.recent_characters.reset();
            presence->last_scored.reset();
            p.last_key = minute_of(s.m.local_time());
        }
        if (in_exercise) {
            p.exercise = s.exercise_number;
        } else if (stage != Stage::ProgressCheck && stage != Stage::RecordResult) {
            p.exercise.reset();
            p.line = 0;
            p.lines = 0;
        }
    });
}

void presence_at_line(DrillsState& s, int number, bool scored, int speed, int errors, int chars) {
    SeatPresence* presence = seat_presence();
    if (!presence) return;
    presence->change([&](Presence& p) {
        p.line = number < last_line ? number + 1 : number;
        p.lines = last_line;
        p.last_key = minute_of(s.m.local_time());
        if (!scored) return;
        p.speed = speed;
        p.errors = errors;
        // The recent figures span two scored lines: 2 errors in 40 characters, then 1 in 50, give
        // 3 in 90.
        if (presence->last_scored) {
            p.recent_errors = presence->last_scored->first + errors;
            p.recent_characters = presence->last_scored->second + chars;
        }
        presence->last_scored = std::pair{errors, chars};
    });
}

void presence_at_key(DrillsState& s) {
    (void)s;
    if (SeatPresence* presence = seat_presence()) presence->key_typed();
}

}  // namespace clv::drills
