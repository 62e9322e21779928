// SPDX-License-Identifier: MIT
// The game proper: the game screen with its speed meter, the countdown, and the
// word loop that flashes each entry, hides it and takes it back from memory.
#include <string>

#include "kit/box.h"
#include "kit/prompts.h"
#include "wordgame/prompts.h"
#include "wordgame/rules.h"
#include "wordgame/stages.h"

namespace clv::zinger {

namespace {

constexpr std::string_view tune_game_start = "MB ML O3 L16 D D# E F F# G";
constexpr int word_row = 8;
constexpr int missed_row = 9;
constexpr int meter_col = 6;
constexpr char meter_marker = '\xDB';
constexpr int plays_before_warning = 7;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

void play_count_step(ZingerState& s) {
    ++s.play_count;
    if (s.play_count < plays_before_warning) return;
    s.m.beep();
    show(s, 10, 10, "Please don't play this so much.  Only use this");
    show(s, 11, 10, "as a warm up for the keyboarding exercises.");
    pause(s.m, s.settings.drill_delay);
    show(s, 10, 10, blanks(65));
    show(s, 11, 10, blanks(65));
}

// The next key typed for a word; empty when the Wacko stage's time limit ran
// out first. Waiting there wakes at each new second of the time of day.
Key typed_key(ZingerState& s, long start_s, int limit_s) {
    if (!s.wacko_stage) return s.m.get_key();
    for (;;) {
        TimeOfDay now = s.m.time_of_day();
        // A word that runs past midnight has a negative time and never runs out.
        if (now.seconds_of_day() - start_s > limit_s) return {};
        Key key = s.m.get_key_until(s.m.now_ms() + (1000 - now.milliseconds));
        if (!key.empty()) return key;
    }
}

enum class Outcome { Skipped, Typed, Missed, Escaped };

void show_missed(ZingerState& s, const std::string& entry) {
    // Sounds at once, as the tone of a typed key does: a wrong key's echo is
    // not held back by the tone of the key before.
    s.m.key_tone(40, 6);
    show(s, missed_row, 20, drawable(entry), Video::Reverse);
    write(s, "  <-The word was:");
    s.missed_words.push_back(entry);
    pause(s.m, missed_pause_ms(s.settings.game_delay));
    show(s, missed_row, 19, blanks(55));
}

void move_meter(ZingerState& s, long elapsed_s) {
    show(s, s.meter_row, meter_col, " ");
    s.meter_row = meter_row(elapsed_s);
    show(s, s.meter_row, meter_col, std::string_view(&meter_marker, 1));
}

Outcome play_word(ZingerState& s, int n) {
    s.m.flush_keys();
    const std::string& entry = s.play_list[static_cast<std::size_t>(n - 1)];
    const int length = static_cast<int>(entry.size());
    if (length < 2) return Outcome::Skipped;

    show(s, word_row, 18, blanks(50));
    s.m.tone(150, 2);
    show(s, word_row, 20, drawable(entry));
    pause(s.m, flash_time_ms(n, s.settings.game_delay));
    show(s, word_row, 19, blanks(35));
    show(s, word_row, 18, "? ");

    const int limit_s = time_limit_s(length);
    const long start_s = s.m.time_of_day().seconds_of_day();
    bool missed = false;
    for (int p = 0; p < length && !missed; ++p) {
        Key key = typed_key(s, start_s, limit_s);
        if (key.empty()) {
            missed = true;
            break;
        }
        if (key == keys::esc) {
            s.m.beep();
            write(s, "  Esc! ");
            pause(s.m, s.settings.drill_delay);
            return Outcome::Escaped;
        }
        // A key that gives no single character is not echoed and never matches.
        const bool one_char = key.size() == 1;
        if (one_char) write(s, drawable(key));
        if (one_char && key[0] == entry[static_cast<std::size_t>(p)]) {
            // The key's tone never holds up the next key's echo.
            s.m.key_tone(200, 1);
        } else {
            missed = true;
        }
    }
    if (missed) show_missed(s, entry);
    move_meter(s, s.m.time_of_day().seconds_of_day() - start_s);
    return missed ? Outcome::Missed : Outcome::Typed;
}

}  // namespace

void draw_game_screen(ZingerState& s) {
    open_screen(s.m);
    show(s, 2, 28, "Word Zinger");
    show(s, 6, 5, "Wise");
    show(s, 7, 2, "Word Zinger");
    show(s, 21, 5, "Wacko");
    show(s, 22, 2, "Word Zinger");
    frame(s.m.screen(), 8, 5, 20, 7);
}

void draw_instruction_line(ZingerState& s) {
    show(s, 24, 19, after_word(s.after_word_choice).instruction);
}

void draw_countdown_labels(ZingerState& s) {
    show(s, 6, 20, "Countdown:");
    show(s, 14, 20, "Think and type the whole word");
    show(s, 15, 20, "quickly after it disappears.");
    show(s, word_row, 20, " 5 ", Video::Reverse);
}

void countdown(ZingerState& s) {
    for (int k = 4; k >= 1; --k) {
        show(s, word_row, 20, "  " + std::to_string(k) + "  ", Video::Reverse);
        pause(s.m, countdown_step_ms(s.settings.game_delay));
    }
    show(s, 6, 20, blanks(10));
    show(s, 14, 20, blanks(35));
    show(s, 15, 20, blanks(35));
}

Stage game_start(ZingerState& s) {
    s.step = Step::GameStart;
    s.m.play(tune_game_start);
    draw_game_screen(s);
    draw_countdown_labels(s);
    draw_instruction_line(s);
    std::array<int, list_size> picks = draw_random_picks(s.m);
    s.play_list = build_play_list(s.sources, s.drill, picks, after_word(s.after_word_choice).keys,
                                  s.case_choice);
    s.wacko_stage = false;
    s.missed_words.clear();
    play_count_step(s);
    s.retype_pass = false;
    s.words_in_pass = list_size;
    countdown(s);
    s.position = 1;
    return Stage::WordLoop;
}

Stage word_loop(ZingerState& s) {
    s.step = Step::WordLoop;
    while (s.position <= s.words_in_pass) {
        const int n = s.position++;
        if (play_word(s, n) == Outcome::Escaped) return Stage::Title;
        if (n == 25) return Stage::ProgressCheck;
    }
    return Stage::EndOfPass;
}

}  // namespace clv::zinger
