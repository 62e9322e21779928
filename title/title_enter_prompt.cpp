// SPDX-License-Identifier: MIT
// The Enter prompt: three wrong keys and the program presses Enter itself; a
// long silence asks once whether anyone is there.
#include <string>

#include "kit/prompts.h"
#include "title/title_stages.h"

namespace clv::title {

namespace {

constexpr std::string_view wrong_key_tune = "MB MN T135 o1 L4 g g g e-.";
constexpr std::string_view third_wrong_key_tune = "MB MN t135 o1 L4 g g g e-. o0 f f f d.";
constexpr std::string_view are_you_there_tune = "MB MN e f g";

}  // namespace

Key enter_prompt(TitleState& s) {
    Screen& screen = s.m.screen();
    const int delay = s.settings.drill_delay;
    // The prompt counts the thousandths it has waited for a key, across its
    // wrong keys; the question comes once, when they reach five drill delays.
    const std::int64_t question_at = delay_counts(delay, 5);
    std::int64_t polls = 0;
    bool asked = question_at < 1;
    int wrong = 0;
    for (;;) {
        KeyPrompt prompt{.row = 23, .col = 2, .text = "Press Enter key to continue. "};
        if (!asked) {
            prompt.reminder = Reminder{.after_ms = question_at - polls,
                                       .tune = are_you_there_tune,
                                       .text = "Are you there?  Please press Enter! "};
        }
        const KeyPress press = press_key(s.m, prompt);
        polls += press.waited_ms;
        asked = asked || press.reminded;
        const Key& key = press.key;
        if (key == keys::enter || key == keys::esc) return key;
        if (++wrong == 3) {
            s.m.play(third_wrong_key_tune);
            show(screen, 22, 1, std::string(238, ' '));
            show(screen, 22, 10, "No, I'll press Enter for you.");
            pause(s.m, delay_counts(delay, 1.6));
            return key;
        }
        s.m.play(wrong_key_tune);
        draw_enter_glyph(screen);
        show(screen, 21, 1, "Enter is on the right. ");
        if (wrong == 2) show(screen, 22, 1, " Try again!   ");
    }
}

}  // namespace clv::title
