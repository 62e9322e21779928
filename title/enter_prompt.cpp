// The Enter prompt: three wrong keys and the program presses Enter itself; a
// long silence asks once whether anyone is there.
#include <string>

#include "common/screen.h"
#include "title/sequence.h"

namespace clv::title {

Key enter_prompt(TitleState& s) {
    Screen& screen = s.m.screen();
    const int delay = s.settings.drill_delay;
    // The prompt counts the thousandths it has spent waiting for a key, across
    // its wrong keys; the question comes when they reach five drill delays.
    const std::int64_t question_at = delay_counts(delay, 5);
    std::int64_t polls = 0;
    bool asked = question_at < 1;
    int wrong = 0;
    for (;;) {
        show(screen, 23, 2, "Press Enter key to continue. ");
        s.m.flush_keys();
        Key key;
        while (key.empty()) {
            if (asked) {
                key = s.m.get_key();
                break;
            }
            const std::int64_t from = s.m.now_ms();
            key = s.m.get_key_until(from + (question_at - polls));
            polls += s.m.now_ms() - from;
            if (key.empty() && polls >= question_at) {
                asked = true;
                s.m.play(are_you_there_tune);
                screen.print("Are you there?  ", End::Stay);
                screen.print("Please press Enter! ", End::Stay);
            }
        }
        if (key == keys::enter || key == keys::esc) return key;
        if (++wrong == 3) {
            s.m.play(third_wrong_key_tune);
            show(screen, 22, 1, std::string(238, ' '));
            show(screen, 22, 10, "No, I'll press Enter for you.");
            s.m.pause_ms(delay_counts(delay, 1.6));
            return key;
        }
        s.m.play(wrong_key_tune);
        draw_enter_glyph(screen);
        show(screen, 21, 1, "Enter is on the right. ");
        if (wrong == 2) show(screen, 22, 1, " Try again!   ");
    }
}

}  // namespace clv::title
