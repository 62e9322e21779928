// SPDX-License-Identifier: MIT
// The screen routines every screen of ZINGER uses.
#include "wordgame/prompts.h"

#include "kit/box.h"
#include "kit/prompts.h"
#include "wordgame/rules.h"

namespace clv::zinger {

namespace {

constexpr std::string_view tune_are_you_there = "MB MN e f g";
constexpr std::string_view tune_shrinking = "MB ML O3 L16 C C# D D# E F F# G G# A";

}  // namespace

// Gives a carriage return a visible glyph, one character for one, so the length is kept. The
// result is for the screen only: play_word compares keys with the stored entry.
std::string drawable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\r') c = static_cast<char>(enter_glyph);
    }
    return out;
}

// Prints at the cursor and leaves it behind the text, so calls in a row continue on the same line.
void write(ZingerState& s, std::string_view text) {
    const Colours normal = colours_of(Video::Normal);
    s.m.screen().color(normal.fg, normal.bg);
    s.m.screen().print(text, End::Stay);
}

void page_header(ZingerState& s) {
    show(s, 5, 30, " Word Zinger ", Video::Reverse);
    frame(s.m.screen(), 3, 4, 19, 75);
}

Selection selection_prompt(ZingerState& s) {
    page_header(s);
    // Drops keys pressed before the prompt, so that an early key cannot make the choice.
    s.m.flush_keys();
    show(s, 20, 15, "Your selection?");
    show(s, 21, 15, "Press ");
    show(s, 21, 21, "Esc", Video::Reverse);
    show(s, 21, 24, " to back up a \"window.\"");
    Selection answer;
    answer.key = s.m.get_key();
    // The size test comes first because a key may be empty or longer than one character. '3' gives
    // 3; a key that is no digit leaves value as Selection set it up.
    if (answer.key.size() == 1 && answer.key[0] >= '0' && answer.key[0] <= '9') {
        answer.value = answer.key[0] - '0';
    }
    return answer;
}

// The key is not checked here but handed back, so a caller that offers Esc can test for it.
KeyPress press_space_wait(ZingerState& s) {
    return press_key(s.m,
                     {.row = 23,
                      .col = 2,
                      .text = "Press space bar to continue. ",
                      .erase = Erase::Screen,
                      .reminder = Reminder{.after_ms = reminder_after_ms(s.settings.game_delay),
                                           .tune = tune_are_you_there,
                                           .text = "Are you there?  Press any key. "}});
}

// Callers print their banner after this, so that it lies over the frames.
void shrinking_frames(ZingerState& s) {
    s.m.play(tune_shrinking);
    for (int k = 2; k <= 13; ++k) {
        FrameBounds f = shrinking_frame(k);
        frame(s.m.screen(), f.top, f.left, f.bottom, f.right);
    }
}

// An empty list only moves the cursor. Otherwise it ends behind the last word, and retype_offer
// starts its question on the row after that.
void list_missed_words(ZingerState& s, int row, int col) {
    s.m.screen().locate(row, col);
    for (const std::string& word : s.missed_words) write(s, drawable(word) + "  ");
}

}  // namespace clv::zinger
