// The screen routines every screen of ZINGER uses.
#include "wordgame/screens.h"

#include "common/box.h"
#include "wordgame/rules.h"

namespace clv::zinger {

namespace {

// Draws text and frames and waits for keys, all through the machine held in the state. Text goes
// out either at a given place in a chosen video style or onward from the cursor, and both ways
// leave the colour at 7 on 0 for whatever prints next. The prompts flush the keyboard before they
// wait. The space bar wait also leaves its length in key_reads, which a caller must use before the
// next wait overwrites it.
constexpr std::string_view tune_are_you_there = "MB MN e f g";
constexpr std::string_view tune_shrinking = "MB ML O3 L16 C C# D D# E F F# G G# A";

}  // namespace

std::string drawable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // After-word choice 3 puts a carriage return into the word itself. It is swapped for the
        // glyph in a copy, so the stored word keeps its return.
        if (c == '\r') c = static_cast<char>(enter_glyph);
    }
    return out;
}

void show(ZingerState& s, int row, int col, std::string_view text, Video video) {
    Screen& screen = s.m.screen();
    screen.locate(row, col);
    switch (video) {
        case Video::Normal:
            screen.color(7, 0);
            break;
        case Video::Reverse:
            screen.color(0, 7);
            break;
        case Video::BlinkOnWhite:
            screen.color(16, 7);
            break;
        case Video::BlinkOnGreen:
            screen.color(16, 10);
            break;
    }
    screen.print(text, End::Stay);
    screen.color(7, 0);
}

void write(ZingerState& s, std::string_view text) {
    s.m.screen().color(7, 0);
    s.m.screen().print(text, End::Stay);
}

void page_header(ZingerState& s) {
    show(s, 5, 30, " Word Zinger ", Video::Reverse);
    frame(s.m.screen(), 3, 4, 19, 75);
}

Selection selection_prompt(ZingerState& s) {
    page_header(s);
    s.m.flush_keys();
    show(s, 20, 15, "Your selection?");
    show(s, 21, 15, "Press ");
    show(s, 21, 21, "Esc", Video::Reverse);
    show(s, 21, 24, " to back up a \"window.\"");
    Selection answer;
    answer.key = s.m.get_key();
    // A key longer than one character, or one that is not a digit, leaves answer.value at its
    // default, and the caller has answer.key to go by.
    if (answer.key.size() == 1 && answer.key[0] >= '0' && answer.key[0] <= '9') {
        answer.value = answer.key[0] - '0';
    }
    return answer;
}

void press_space_wait(ZingerState& s) {
    s.m.flush_keys();
    show(s, 23, 2, "Press space bar to continue. ");
    const std::int64_t start = s.m.now_ms();
    // With a game_delay of 1000 the reminder comes after 9000 ms. An empty key means that time ran
    // out; the wait after the reminder has no limit.
    Key key = s.m.get_key_until(start + reminder_after_ms(s.settings.game_delay));
    if (key.empty()) {
        s.m.play(tune_are_you_there);
        write(s, "Are you there?  Press any key. ");
        key = s.m.get_key();
    }
    // Counted from before the first wait, so time spent after the reminder is included.
    s.key_reads = s.m.now_ms() - start;
    s.m.screen().color(7, 0);
    s.m.screen().clear();
}

void pause(ZingerState& s, std::int64_t ms) { s.m.pause_ms(ms); }

void shrinking_frames(ZingerState& s) {
    s.m.play(tune_shrinking);
    for (int k = 2; k <= 13; ++k) {
        FrameBounds f = shrinking_frame(k);
        frame(s.m.screen(), f.top, f.left, f.bottom, f.right);
    }
}

void list_missed_words(ZingerState& s, int row, int col) {
    s.m.screen().locate(row, col);
    // Only the first word needs a position, since write goes on from the cursor.
    for (const std::string& word : s.missed_words) write(s, drawable(word) + "  ");
}

bool is_yes(const Key& key) { return key == "Y" || key == "y"; }

}  // namespace clv::zinger
