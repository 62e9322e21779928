// SPDX-License-Identifier: MIT
// The progress check after the 25th word, the start of the Wacko stage, the end
// of a pass with " You Won! ", and the retyping of missed words.
#include "kit/prompts.h"
#include "wordgame/prompts.h"
#include "wordgame/rules.h"
#include "wordgame/stages.h"

namespace clv::zinger {

namespace {

constexpr std::string_view tune_check = "MF ML O3 L16 f# g g# a";
constexpr std::string_view tune_wacko = "mb ml o2 l24 B B- A A- G G- F E E- D D-";
constexpr std::string_view tune_declined = "MB MN T135 O1 L4 g g g e-.";
constexpr std::string_view trouble = "You had trouble with the following word(s):";

int maximum_errors(const ZingerState& s) { return after_word(s.after_word_choice).maximum_errors; }
int missed_count(const ZingerState& s) { return static_cast<int>(s.missed_words.size()); }

// The tune begins with MF, so it plays to its end in the foreground before the caller draws its
// result.
void clear_with_tune(ZingerState& s) {
    open_screen(s.m);
    s.m.play(tune_check);
}

// Row `row` ends; the next text starts at column 20 of the new row.
void next_row_at_20(ZingerState& s) {
    Screen& screen = s.m.screen();
    screen.newline();
    screen.locate(screen.row(), 20);
}

// Leaves position and words_in_pass alone, so the word loop goes on where it stopped: word_loop
// has already moved position past word 25, and play resumes at 26.
Stage start_wacko_stage(ZingerState& s) {
    shrinking_frames(s);
    show(s, 14, 35, " Wacko Wacko ", Video::BlinkReverse);
    press_space_wait(s);
    show(s, 8, 20, "NOW the speed really picks up.  Good luck!");
    s.m.play(tune_wacko);
    show(s, 10, 20, "You will need it!");
    press_space_wait(s);
    draw_game_screen(s);
    draw_instruction_line(s);
    draw_countdown_labels(s);
    countdown(s);
    // From here typed_key holds each word to its time limit, until game_start clears the flag for
    // a new game.
    s.wacko_stage = true;
    return Stage::WordLoop;
}

}  // namespace

Stage progress_check(ZingerState& s) {
    s.step = Step::ProgressCheck;
    clear_with_tune(s);
    if (missed_count(s) > 0) {
        show(s, 4, 20, trouble);
        list_missed_words(s, 6, 20);
        press_space_wait(s);
        // Within the limit the missed words stay listed, so end_of_pass judges the whole pass and
        // not just the words after this check.
        if (!passed(missed_count(s), maximum_errors(s))) return Stage::RetypeOffer;
    }
    return start_wacko_stage(s);
}

Stage end_of_pass(ZingerState& s) {
    s.step = Step::EndOfPass;
    clear_with_tune(s);
    // In a retype pass the list holds only words missed again, because retype_pass emptied it; too
    // many of them bring the offer back.
    if (!passed(missed_count(s), maximum_errors(s))) return Stage::RetypeOffer;
    press_space_wait(s);
    if (s.retype_pass) {
        s.m.beep();
        return Stage::Title;
    }
    shrinking_frames(s);
    show(s, 14, 33, " You Won! ", Video::BlinkOnGreen);
    show(s, 15, 22, "You wacked the words with Word Zinger!");
    press_space_wait(s);
    return Stage::Title;
}

// Yes to either question keeps the missed words for retype_pass; a second No empties the list and
// ends at the title.
Stage retype_offer(ZingerState& s) {
    s.step = Step::Retype;
    s.m.flush_keys();
    open_screen(s.m);
    show(s, 5, 20, trouble);
    list_missed_words(s, 7, 20);
    s.m.flush_keys();
    next_row_at_20(s);
    if (yes_no(s.m, "Re-type troublesome word(s)  Y/N?") == Answer::Yes) return Stage::RetypePass;

    s.m.play(tune_declined);
    s.m.screen().newline();
    next_row_at_20(s);
    write(s, "Now wait a minute!  We need the practice.");
    next_row_at_20(s);
    if (yes_no(s.m, "Will you please retype those words  Y/N?") == Answer::Yes) {
        return Stage::RetypePass;
    }
    s.missed_words.clear();
    return Stage::Title;
}

Stage retype_pass(ZingerState& s) {
    s.step = Step::Retype;
    draw_game_screen(s);
    draw_instruction_line(s);
    draw_countdown_labels(s);
    countdown(s);
    // Count and copy must both be taken before the clear. With 3 words missed, words_in_pass
    // becomes 3, play_list holds those 3, and the emptied list collects new misses. The
    // wacko_stage flag is not touched, so a retype after the Wacko stage is timed too.
    s.words_in_pass = missed_count(s);
    s.play_list = s.missed_words;
    s.missed_words.clear();
    s.retype_pass = true;
    s.position = 1;
    return Stage::WordLoop;
}

}  // namespace clv::zinger
