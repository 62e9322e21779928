// SPDX-License-Identifier: MIT
// DRILLS' screen routines: its texts and positions on the suite's prompt routines
// (kit/prompts.h): the space-bar prompt, the yes/no prompt, name entry, the
// pause, the stopwatch, the chimes and showing text in a video.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "drills/state.h"
#include "kit/prompts.h"
#include "machine/video.h"

namespace clv::drills {

// The two-note chimes played before prompts, whatever `tunes_on` holds.
inline constexpr std::string_view chime_board = "MB ML O3 L16 C C#";
inline constexpr std::string_view chime_options = "MB ML O3 L16 E F#";
inline constexpr std::string_view chime_sign_in = "MB ML O3 L16 G G#";
inline constexpr std::string_view tune_name_clash = "mb mn t110 o1 b a g f e d c";

// The mark DRILLS leaves in the monochrome screen's last cell when it switches
// Caps Lock off: an up arrow.
inline constexpr std::uint8_t caps_mark = 24;

// Where the space-bar prompt and "Just a moment please" show.
struct PromptPosition {
    int row = 0;
    int col = 0;

    bool operator==(const PromptPosition&) const = default;
};
// On the title screen and the bulletin board, under the instructor's messages.
inline constexpr PromptPosition board_prompt{19, 13};
// On every other screen.
inline constexpr PromptPosition screen_prompt{22, 2};

// Show `text` at row, col in the given video; the cursor stays behind it and the
// colours return to normal.
void show(DrillsState& s, int row, int col, std::string_view text, Video video = Video::Normal);

// Switch Caps Lock off, so the letters typed next arrive in lower case, with
// DRILLS' mark.
void caps_lock_off(DrillsState& s);

// Play a chime or tune.
void chime(DrillsState& s, std::string_view tune);

// Flush, "Press space bar to continue." at `at`, wait for any key and blank the
// prompt; the key read.
Key space_bar_prompt(DrillsState& s, PromptPosition at);

// "  Y/N?" at the cursor and one key; Yes also shows "Just a moment please" at
// `at`. Pending keys are not flushed.
Answer yes_no_prompt(DrillsState& s, PromptPosition at);

// Name entry from row `entry_row`: 2-12 capitals, or empty when the student
// gives up.
std::optional<std::string> name_entry(DrillsState& s, int entry_row);

// Wait `drill_delay` milliseconds; keys typed meanwhile stay pending.
void drill_pause(DrillsState& s);

// Stopwatch in whole seconds of the time of day: the start, to be given back to
// stopwatch_elapsed.
long stopwatch_start(DrillsState& s);
// The seconds since `start`; across midnight the time through midnight is
// counted.
long stopwatch_elapsed(DrillsState& s, long start);

}  // namespace clv::drills
