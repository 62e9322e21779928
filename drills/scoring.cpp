// SPDX-License-Identifier: MIT
// The scoring rules of an exercise: line speed, net speed, average and bands.
#include "drills/scoring.h"

#include <algorithm>

namespace clv::drills {

int line_speed(int chars, long elapsed_seconds) {
    // The lower limit of 1 keeps the division below from dividing by zero. Example: 55 characters
    // in 21 seconds give 660 / 21, cut to 31.
    const long seconds = std::max(elapsed_seconds, 1L);
    // words = chars / 5; words * 60 / seconds = chars * 12 / seconds.
    return static_cast<int>(static_cast<long>(chars) * 12 / seconds);
}

int net_speed(int speed, int errors) { return std::max(speed - errors, 0); }

// With speed 40 and 3 errors, exercise 30 counts 40 and exercise 31 counts 37.
int counted_speed(int exercise_number, int speed, int errors) {
    return exercise_number >= first_net_speed_exercise ? net_speed(speed, errors) : speed;
}

int average_speed(int speed_sum) {
    // Adding half the divisor before the integer division does the rounding: a sum of 244 (30.5)
    // gives 248 / 8 = 31, while 243 gives 247 / 8, cut to 30. A negative sum counts as 0.
    return (std::max(speed_sum, 0) + scored_lines / 2) / scored_lines;
}

int speed_band(int average, int target, int error_total) {
    // The tests run upward, so each needs just its upper limit. For a target of 40: below 35 is
    // band 1, 35-39 band 2, 40-44 band 3, 45-49 band 4. From 50 on, the errors decide between 5
    // and 6.
    if (average < target - 5) return 1;
    if (average < target) return 2;
    if (average < target + 5) return 3;
    if (average < target + 10) return 4;
    return error_total > 0 ? 5 : 6;
}

// Bands 4 to 6 share the last column.
int arrow_column(int band) {
    switch (band) {
        case 1:
            return 40;
        case 2:
            return 50;
        case 3:
            return 53;
        default:
            return 56;
    }
}

std::string_view band_tune(int band) {
    switch (band) {
        case 1:
            return "MB MN T135 o1 L4 g g g e-. o0 f f f d.";
        case 2:
            return "MB ML T200 o2 l4 b g+ o3 c o2 b g+ e a e o3 c o2 b2";
        case 3:
            return "MB MN T255 o3 l4 e a e a o4 c o3 a o4 c e c f e c";
        case 4:
            return "MB ML T255 o3 l4 a o4 c8 o3 a o4 c8 o3 a o4 c8 o3 e8 f+8 g+8 a.";
        case 5:
            return "MB MN T200 o2 L4 f a a o3 c c f f.";
        default:
            return "MB MN T175 l4 o3 c f f g g o4 c2 o3 a8 f f8 a f d b-2 g e8 f";
    }
}

// A tunes_on of 2, for example, plays the tune of band 6 but not those of the other bands.
bool band_tune_due(int band, int tunes_on) { return band == 6 ? tunes_on != 0 : tunes_on == 1; }

}  // namespace clv::drills
