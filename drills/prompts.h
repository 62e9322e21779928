// The shared screen routines of DRILLS: the space-bar prompt, the yes/no prompt,
// name entry, the pause, the stopwatch, the chimes and small text helpers. They
// work on the program-wide state (prompt position, last key, entered name).
#pragma once

#include <string_view>

#include "drills/state.h"

namespace clv::drills {

// The two-note chimes played before prompts, whatever `tunes_on` holds.
inline constexpr std::string_view chime_board = "MB ML O3 L16 C C#";
inline constexpr std::string_view chime_options = "MB ML O3 L16 E F#";
inline constexpr std::string_view chime_sign_in = "MB ML O3 L16 G G#";
inline constexpr std::string_view tune_name_clash = "mb mn t110 o1 b a g f e d c";

// Key codes the function keys deliver first: F1 line feed, F2 form feed.
inline constexpr char f1_code = 10;
inline constexpr char f2_code = 12;
bool is_f1(std::string_view key);
bool is_f2(std::string_view key);
bool is_yes(std::string_view key);

enum class Video { Normal, Reverse, BlinkBright };

// Show `text` at row, col in the given video; the cursor stays behind it and the
// colours return to normal.
void show(DrillsState& s, int row, int col, std::string_view text, Video video = Video::Normal);

// Set the box parameters and draw the box with them.
void draw_state_box(DrillsState& s, int top, int left, int height, int width);

// Switch Caps Lock off, so the letters typed next arrive in lower case, and put
// the up-arrow mark into the last cell of the monochrome screen memory.
void caps_lock_off(DrillsState& s);

// Play a chime or tune.
void chime(DrillsState& s, std::string_view tune);

// Flush, "Press space bar to continue." at the prompt position, wait for any key
// into `last_key`, then blank the prompt.
void space_bar_prompt(DrillsState& s);

// "  Y/N?" at the cursor; `last_key` becomes "YY" (with the "Just a moment
// please" notice at the prompt position) or "NN". Pending keys are not flushed.
void yes_no_prompt(DrillsState& s);

// Name entry from row `entry_row`: `entered_name` holds 2-12 capitals, or stays
// empty with `last_key` "E" when the student gives up.
void name_entry(DrillsState& s);

// Wait `drill_delay` milliseconds; keys typed meanwhile stay pending.
void drill_pause(DrillsState& s);

// Stopwatch in whole seconds of the time of day.
void stopwatch_start(DrillsState& s);
// `elapsed_seconds` from `start_seconds` (left unchanged); across midnight the
// time through midnight is counted.
void stopwatch_stop(DrillsState& s);

}  // namespace clv::drills
