// SPDX-License-Identifier: MIT
// Screen and prompt routines shared by the suite's programs.
#include "kit/prompts.h"

#include <string>

#include "kit/box.h"

namespace clv {

Answer answer_of(const Key& key) {
    if (key == "Y" || key == "y") return Answer::Yes;
    if (key == "N" || key == "n") return Answer::No;
    if (key == keys::esc) return Answer::Escape;
    if (key == keys::f1 || key == "\n") return Answer::F1;
    if (key == keys::f2 || key == "\f") return Answer::F2;
    if (key == keys::enter) return Answer::Enter;
    return Answer::Other;
}

void open_screen(Machine& m) {
    Screen& screen = m.screen();
    const Colours normal = colours_of(Video::Normal);
    screen.color(normal.fg, normal.bg);
    screen.clear();
}

void open_screen(Machine& m, const Box& box) {
    open_screen(m);
    draw_box(m.screen(), box.top, box.left, box.height, box.width);
}

void open_screen(Machine& m, const Box& box, int title_row, int title_col, std::string_view title,
                 Video video) {
    open_screen(m, box);
    show(m.screen(), title_row, title_col, title, video);
}

KeyPress press_key(Machine& m, const KeyPrompt& prompt) {
    if (prompt.discard_waiting) m.flush_keys();
    Screen& screen = m.screen();
    show(screen, prompt.row, prompt.col, prompt.text);
    // The clock starts once the text is up, and the reminder's deadline is counted from this fixed
    // point. A refused key therefore does not postpone it: with after_ms 7200, a key refused after
    // 5000 ms leaves 2200 ms.
    const std::int64_t start = m.now_ms();
    KeyPress press;
    for (;;) {
        Key key;
        if (prompt.reminder && !press.reminded) {
            key = m.get_key_until(start + prompt.reminder->after_ms);
            // An empty key means the deadline passed with nothing typed. Setting `reminded` sends
            // the next turns to the plain get_key, so the reminder comes once and the wait then
            // has no limit.
            if (key.empty()) {
                if (!prompt.reminder->tune.empty()) m.play(prompt.reminder->tune);
                screen.print(prompt.reminder->text, End::Stay);
                press.reminded = true;
                continue;
            }
        } else {
            key = m.get_key();
        }
        // A refused key leaves no trace in the result; the loop just waits for another.
        if (prompt.accept == nullptr || prompt.accept(key)) {
            press.key = key;
            break;
        }
    }
    // Taken before the erasing, so the time covers refused keys and the reminder but not the
    // clean-up.
    press.waited_ms = m.now_ms() - start;
    switch (prompt.erase) {
        case Erase::Nothing:
            break;
        case Erase::Prompt:
            show(screen, prompt.row, prompt.col, std::string(prompt.erase_width, ' '));
            break;
        case Erase::Rows:
            // Both end rows are blanked: 20 to 24 clears five rows. erase_width defaults to 0,
            // which blanks nothing, so a caller choosing Rows or Prompt has to set it.
            for (int row = prompt.erase_from; row <= prompt.erase_to; ++row)
                show(screen, row, 1, std::string(prompt.erase_width, ' '));
            screen.locate(prompt.erase_from, 1);
            break;
        case Erase::Screen:
            screen.clear();
            break;
    }
    return press;
}

Answer yes_no(Machine& m, std::string_view text) {
    m.screen().print(text, End::Stay);
    return answer_of(m.get_key());
}

void caps_lock_off(Machine& m, std::uint8_t mark) {
    // Masks out the Caps Lock bit alone and writes the other status bits back as they were read.
    m.set_keyboard_status(static_cast<std::uint8_t>(m.keyboard_status() & ~kbd::caps_lock));
    // Each cell takes two bytes, so row 25, column 80 starts at 24 * 160 + 79 * 2 = 3998.
    m.screen().poke_mono(3998, mark);
}

Key error_screen_key(Machine& m) {
    show(m.screen(), 16, 10, "Press any key.  ");
    return m.get_key();
}

void error_screen_thanks(Machine& m, std::int64_t ms) {
    show(m.screen(), 17, 10, "Thanks, sorry about that little problem.");
    pause(m, ms, AfterPause::DiscardKeys);
}

void pause(Machine& m, std::int64_t ms, AfterPause after) {
    m.pause_ms(ms);
    // The flush has to follow the wait, or keys typed during the pause would still answer the next
    // prompt.
    if (after == AfterPause::DiscardKeys) m.flush_keys();
}

}  // namespace clv
