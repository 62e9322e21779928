// SPDX-License-Identifier: MIT
// The title screen, the way back to DRILLS with its play count screens, and the
// nine pages of directions.
#include "kit/box.h"
#include "kit/prompts.h"
#include "machine/screen.h"
#include "wordgame/prompts.h"
#include "wordgame/rules.h"
#include "wordgame/stages.h"

namespace clv::zinger {

namespace {

constexpr std::string_view tune_title = "MB ML o3 l16 d d#";
constexpr std::string_view tune_directions_wacko = "mb ml o2 L16 B B- A A- G G- F E E- D D-";
// Compared with >=, so a play_count of 7 already brings the warning and 6 does not; start_up sets
// the count back to 0.
constexpr int plays_before_warnings = 7;

void page_one(ZingerState& s) {
    show(s, 7, 12, "Word Zinger builds skills in typing");
    show(s, 8, 12, "common words and common word phrases.");
    show(s, 10, 12, "The word or phrase will briefly appear.");
    show(s, 12, 12, "Then, after it disappears, type it quickly!");
    show(s, 14, 12, "Think the whole word or phrase as you type it.");
}

void page_three(ZingerState& s) {
    show(s, 6, 12, "After selecting the drill, select what to do after");
    show(s, 7, 12, "typing the word/phrase to advance to the next word.");
    // The table takes rows 9-16, so this page's own text has to end above row 9.
    draw_selection_table(s);
}

// Speaks of the errors indicated in the table of page_three, so it has to come right after that
// page.
void page_four(ZingerState& s) {
    show(s, 10, 12, "Your goal should be zero errors, but we");
    show(s, 11, 12, "will `overlook' the errors indicated.");
}

void page_five(ZingerState& s) {
    show(s, 9, 12, "Finally, select upper or lower case words");
    show(s, 10, 12, "to develop your keyboarding skills.");
}

void page_six(ZingerState& s) {
    show(s, 7, 32, "  WORD   ", Video::Reverse);
    show(s, 9, 12, "A word will appear in the above space.");
    show(s, 10, 12, "Quickly type the word after it disappears.");
    show(s, 13, 12, "Then, depending on the option");
    show(s, 14, 12, "selected, type the appropriate key(s).");
}

void page_seven(ZingerState& s) {
    show(s, 8, 12, "Press Esc to return to the menu if");
    show(s, 9, 12, "you can't stand it any longer!");
    show(s, 11, 12, "We will start slowly, but speed increases.");
    show(s, 12, 12, "Missed words are shown later for retyping.");
}

void page_eight(ZingerState& s) {
    show(s, 10, 12, "There is a Progress Check after 25 words");
    show(s, 11, 12, "are typed.  If you did not exceed the maximum");
    show(s, 12, 12, "errors permitted, then you'll go Wacko!");
}

void page_nine(ZingerState& s) {
    show(s, 9, 12, "Few humans can survive the furious pace of:");
    // The leading mb asks for background play, so the lines below are meant to appear while the
    // tune sounds.
    s.m.play(tune_directions_wacko);
    show(s, 11, 30, " Wacko Wacko ", Video::BlinkReverse);
    show(s, 13, 12, "Type quickly, or else it's counted as an error!");
    show(s, 15, 12, "After all, Instructors must have their fun!");
}

}  // namespace

Stage title_screen(ZingerState& s) {
    s.step = Step::Title;
    open_screen(s.m);
    Screen& screen = s.m.screen();
    frame(screen, 4, 20, 20, 56);
    show(s, 6, 27, "Clavitor");
    show(s, 8, 31, " Word Zinger ", Video::Reverse);
    show(s, 10, 35, "See it,");
    show(s, 11, 33, "then type it");
    show(s, 12, 28, "faster than you think!");
    show(s, 16, 27, "Type D for Directions");
    show(s, 17, 27, "Esc for Bulletin Board");
    show(s, 18, 27, "Space bar to continue");
    s.m.play(tune_title);
    Key key = s.m.get_key();
    if (key == keys::esc) return Stage::WayOut;
    if (key == "d" || key == "D") return Stage::Directions;
    return Stage::DrillMenu;
}

Stage way_out(ZingerState& s) {
    s.step = Step::WayOut;
    if (s.play_count >= plays_before_warnings) {
        open_screen(s.m);
        show(s, 5, 10, "Now just a minute!");
        show(s, 7, 10, "You played Word Zinger");
        // The number and the word after it go on from the cursor, so these calls must stay in this
        // order.
        s.m.screen().print_number(s.play_count);
        write(s, "times.");
        show(s, 9, 10, "You would be a fantastic typist if you");
        show(s, 10, 10, "practiced each exercise that many times!");
        // The wait's milliseconds are held against six tenths of game_delay: with a game_delay of
        // 1000, a key at 600 ms is too quick and one at 601 ms is not.
        if (too_quick(press_space_wait(s).waited_ms, s.settings.game_delay)) {
            // The key that ended the first wait also cleared the screen, so this line stands there
            // alone. The second wait's time is ignored, so the player is told off once at most.
            show(s, 5, 10, "Why aren't you paying attention to me?");
            s.m.beep();
            press_space_wait(s);
        }
    }
    // Shown on both paths; with fewer than seven plays it is all that way_out draws.
    show(s, 22, 2, "Just a minute please.");
    return Stage::StartDrills;
}

Stage start_drills(ZingerState& s) {
    s.step = Step::StartDrills;
    // Nothing is returned after this call, so control has to leave through it. With the step set
    // above, a failure to start the program brings the disk message and then this stage again.
    s.m.start_program("DRILLS.EXE");
}

Stage directions(ZingerState& s) {
    s.step = Step::Directions;
    // Shown in this order; draw_drill_list, shared with the menus, serves as the second page.
    void (*const pages[])(ZingerState&) = {page_one,   draw_drill_list, page_three,
                                           page_four,  page_five,       page_six,
                                           page_seven, page_eight,      page_nine};
    open_screen(s.m);
    for (auto page : pages) {
        page_header(s);
        page(s);
        // Any key clears the screen, which is why the header is drawn anew for each page. The key
        // itself is dropped, so Esc only turns the page.
        press_space_wait(s);
    }
    return Stage::Title;
}

}  // namespace clv::zinger
