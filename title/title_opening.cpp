// SPDX-License-Identifier: MIT
// TITLE's two screens: the picture with the product name typed out, the tune,
// the credit lines and the first Enter prompt; then the request to adjust the
// monitor, the second prompt and HELLO. Esc at any check leaves for DRILLS.
#include <string>

#include "kit/prompts.h"
#include "machine/rounding.h"
#include "machine/screen.h"
#include "title/title_stages.h"

namespace clv::title {

namespace {

// The product name split over the picture's screen: the first part in reverse
// video, the rest typed out letter by letter with a blank either side.
constexpr std::string_view first_title_line = "Clavi";
constexpr std::string_view second_title_line = " tor ";

constexpr std::string_view opening_tunes[] = {
    "MN MF T255 o3 a g",
    "a2 g f e d c+2 d2",
    "o2 a g a2 e f c+ d1",
};
constexpr std::string_view tick_tune = "MN MF T255 o1 a16";

// A wait of `ms` that looks for Esc at every count and drops other keys.
void wait_watching_for_esc(TitleState& s, std::int64_t ms) {
    const std::int64_t deadline = s.m.now_ms() + ms;
    while (s.m.now_ms() < deadline) {
        if (s.m.get_key_until(deadline) == keys::esc) esc_exit(s);
    }
}

}  // namespace

std::int64_t delay_counts(int drill_delay, double factor) {
    return static_cast<std::int64_t>(round_half_away(drill_delay * factor));
}

void esc_check(TitleState& s) {
    s.m.present();
    if (s.m.inkey() == keys::esc) esc_exit(s);
}

void esc_exit(TitleState& s) {
    s.step = Step::StartDrills;
    Screen& screen = s.m.screen();
    screen.locate(23, 2, Cursor::Hidden);
    show(screen, 23, 2, "Just a moment please.        ");
    s.m.start_program("DRILLS.EXE");
}

Stage opening(TitleState& s) {
    s.step = Step::Opening;
    Screen& screen = s.m.screen();
    screen.color(7, 0);
    screen.set_width(80);
    screen.locate(1, 1, Cursor::Hidden);
    draw_title_picture(screen);
    show(screen, 7, 32, first_title_line, Video::Reverse);

    s.step = Step::ReadSettings;
    s.settings = read_settings(s.m.disk());
    s.step = Step::FirstScreen;
    const int delay = s.settings.drill_delay;

    pause(s.m, delay_counts(delay, 0.3));
    esc_check(s);
    if (s.settings.tunes_on != 0) {
        // Foreground tunes: each check comes once its tune has ended.
        for (std::string_view tune : opening_tunes) {
            s.m.play(tune);
            esc_check(s);
        }
    }
    wait_watching_for_esc(s, delay_counts(delay, 0.13));

    for (std::size_t i = 1; i <= second_title_line.size(); ++i) {
        esc_check(s);
        s.m.play(tick_tune);
        screen.set_cursor(Cursor::Hidden);
        show(screen, 8, 32, second_title_line.substr(0, i), Video::Bright);
        pause(s.m, delay_counts(delay, 0.13));
    }

    show(screen, 10, 37, "Typing tutor", Video::Reverse);
    show(screen, 11, 32, "for the classroom", Video::Reverse);
    show(screen, 12, 28, "by the Clavitor team", Video::Reverse);

    draw_enter_glyph(screen);
    if (enter_prompt(s) == keys::esc) esc_exit(s);
    return Stage::SecondScreen;
}

Stage second_screen(TitleState& s) {
    s.step = Step::SecondScreen;
    Screen& screen = s.m.screen();
    draw_title_picture(screen);
    esc_check(s);

    const std::string line(1, '\xc4');
    show(screen, 7, 33, "Version 1.0", Video::Reverse);
    show(screen, 9, 33, "Please adjust", Video::Reverse);
    show(screen, 10, 36, "contrast" + std::string(6, '\xc4'), Video::Reverse);
    show(screen, 10, 51, "\xc4\xbf");
    show(screen, 11, 32, "and brightness" + std::string(3, '\xc4') + "\xbf", Video::Reverse);
    show(screen, 12, 31, "for your comfort. \xc0", Video::Reverse);
    show(screen, 12, 51, line);

    draw_enter_glyph(screen);
    esc_check(s);
    const Key key = enter_prompt(s);
    screen.color(7, 0);
    if (key == keys::esc) esc_exit(s);

    screen.locate(23, 2, Cursor::Shown);
    screen.print(std::string(70, ' '), End::Stay);
    show(screen, 23, 2, "Just a moment please.");
    s.step = Step::StartHello;
    s.m.start_program("HELLO.EXE");
}

}  // namespace clv::title
