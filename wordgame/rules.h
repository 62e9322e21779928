// SPDX-License-Identifier: MIT
// The game's fixed rules: the seven after-word choices, how long a word is
// flashed, the Wacko stage's time limit, where the speed meter points, the
// shrinking frames and the one pass rule of both checks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace clv::zinger {

struct AfterWord {
    std::string_view keys;         // typed after every word
    int maximum_errors;            // misses a pass may have
    std::string_view menu_line;    // its line of the selection table
    std::string_view instruction;  // the game screen's instruction line
};

// Choice 1-7.
AfterWord after_word(int choice);

// How long the word at `position` (1-50) stays on the screen, in milliseconds.
std::int64_t flash_time_ms(int position, int game_delay);

// Whole seconds a word may take in the Wacko stage: 10, or its length + 5 when
// that is longer.
int time_limit_s(int length);

// The speed meter's row for a word that took `elapsed_s` whole seconds.
int meter_row(long elapsed_s);
inline constexpr int meter_first_row = 9;

// A pass goes on (or is won) when its misses stay within the maximum.
inline bool passed(int missed, int maximum_errors) { return missed <= maximum_errors; }

struct FrameBounds {
    int top, left, bottom, right;
};
// The k-th (2-13) of the twelve shrinking frames.
FrameBounds shrinking_frame(int k);

// Times derived from game_delay, in milliseconds.
inline std::int64_t countdown_step_ms(int game_delay) {
    return (std::int64_t{game_delay} * 4 + 5) / 10;
}
inline std::int64_t missed_pause_ms(int game_delay) { return std::int64_t{game_delay} * 4; }
inline std::int64_t reminder_after_ms(int game_delay) { return std::int64_t{game_delay} * 9; }
// A key this soon on the "Now just a minute!" screen was not read.
inline bool too_quick(std::int64_t key_reads, int game_delay) {
    return key_reads * 10 <= std::int64_t{game_delay} * 6;
}

}  // namespace clv::zinger
