// TITLE's private pieces: its state, its stages, the picture, the Enter prompt
// and the Esc check that every wait of the program makes.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/failure.h"
#include "common/keys.h"
#include "common/machine.h"
#include "common/settings.h"
#include "common/video.h"

namespace clv::title {

// Where the program goes on.
enum class Stage {
    Start,         // the picture, the typed-out title, the tune and the first prompt
    SecondScreen,  // "Version 1.0" and the contrast and brightness leads
};

struct TitleState {
    explicit TitleState(Machine& machine) : m(machine) {}
    Machine& m;
    Settings settings;
};

// The product name split over the picture's screen: the first part in reverse
// video, the rest typed out letter by letter with a blank either side.
inline constexpr std::string_view first_title_line = "Clavi";
inline constexpr std::string_view second_title_line = " tor ";

inline constexpr std::string_view opening_tunes[] = {
    "MN MF T255 o3 a g",
    "a2 g f e d c+2 d2",
    "o2 a g a2 e f c+ d1",
};
inline constexpr std::string_view tick_tune = "MN MF T255 o1 a16";
inline constexpr std::string_view wrong_key_tune = "MB MN T135 o1 L4 g g g e-.";
inline constexpr std::string_view third_wrong_key_tune = "MB MN t135 o1 L4 g g g e-. o0 f f f d.";
inline constexpr std::string_view are_you_there_tune = "MB MN e f g";

// Counts (milliseconds) of a wait: `drill_delay` times the wait's factor.
std::int64_t delay_counts(int drill_delay, double factor);

// The drawn computer: monitor, side panel and knobs, the screen filled in
// reverse video, system unit and disk drive. Clears the screen first.
void draw_title_picture(Screen& screen);

// The blinking Enter key at the bottom right.
void draw_enter_glyph(Screen& screen);

// Read one key without waiting; Esc takes the Esc exit, any other key is dropped.
void esc_check(TitleState& s);

// "Just a moment please." and DRILLS.
[[noreturn]] void esc_exit(TitleState& s);

// Ask for Enter on row 23; returns Enter, Esc, or the third wrong key (which
// the caller takes as Enter).
Key enter_prompt(TitleState& s);

Stage opening(TitleState& s);
Stage second_screen(TitleState& s);
Stage handle_failure(TitleState& s, const Failure& failure);

}  // namespace clv::title
