// SPDX-License-Identifier: MIT
// The three choice screens before a game: the drill, what to type after each
// word, and the case of its first letter. Esc backs up one screen.
#include "kit/prompts.h"
#include "wordgame/prompts.h"
#include "wordgame/rules.h"
#include "wordgame/stages.h"

namespace clv::zinger {

namespace {

constexpr std::string_view tune_drill_menu = "mb ml o3 l16 F# G";
constexpr std::string_view tune_after_word_menu = " MB ML O3 L16 G# A";
constexpr std::string_view tune_case_menu = "mb ml o3 c c#";

void new_screen(ZingerState& s) { open_screen(s.m); }

// Tune, prompt and check until an accepted value or Esc (0).
int choose(ZingerState& s, std::string_view tune, int highest, std::string_view refusal) {
    for (;;) {
        s.m.play(tune);
        Selection answer = selection_prompt(s);
        // Esc is the one way to get 0 back: a typed 0 fails the range check below and is refused,
        // so callers can take 0 as "back up".
        if (answer.key == keys::esc) return 0;
        if (answer.value >= 1 && answer.value <= highest) return answer.value;
        // Row 22 lies below the rows selection_prompt writes, so the refusal stays in view while
        // the tune and the prompt come round again.
        show(s, 22, 15, refusal);
    }
}

}  // namespace

void draw_drill_list(ZingerState& s) {
    show(s, 7, 12, "- - - - - - - - - DRILLS: - - - - - - - - -");
    show(s, 9, 12, "   Common words.");
    show(s, 10, 12, "1  Two Letter Words.  This is a confidence builder.");
    show(s, 11, 12, "2  Three Letter Words.");
    show(s, 12, 12, "3  Four Letter Words.");
    show(s, 14, 12, "   Common two word phrases.");
    show(s, 15, 12, "4  The Whammy        - Mostly two letter words.");
    show(s, 16, 12, "5  The Double Whammy - Multiple letter words.");
    // drill_menu accepts 6 under this same test; change both together, or a listed drill is
    // refused or an unlisted one accepted.
    if (s.settings.user_words_on == 1) show(s, 17, 12, "6  User Created Words");
}

void draw_selection_table(ZingerState& s) {
    show(s, 9, 12, "Selection                   Maximum errors");
    for (int choice = 1; choice <= 7; ++choice) {
        // Choices 1 to 7 land on rows 10 to 16, under the heading on row 9 and above the page
        // frame's bottom edge on row 19.
        show(s, 9 + choice, 12, after_word(choice).menu_line);
    }
}

// The drill is stored only once a number is accepted, so Esc leaves the earlier choice as it was.
// The other two menus keep the same rule.
Stage drill_menu(ZingerState& s) {
    s.step = Step::Menus;
    new_screen(s);
    draw_drill_list(s);
    int drill = choose(s, tune_drill_menu, s.settings.user_words_on == 1 ? 6 : 5, "Only 1-5!");
    if (drill == 0) return Stage::Title;
    s.drill = drill;
    return Stage::AfterWordMenu;
}

Stage after_word_menu(ZingerState& s) {
    s.step = Step::Menus;
    new_screen(s);
    draw_selection_table(s);
    show(s, 7, 12, "What should be done after word is typed?");
    int choice = choose(s, tune_after_word_menu, 7, "Only 1 - 7!");
    if (choice == 0) return Stage::DrillMenu;
    // This one number later selects the keys added to the entries, the instruction line and the
    // maximum errors, each through after_word.
    s.after_word_choice = choice;
    return Stage::CaseMenu;
}

Stage case_menu(ZingerState& s) {
    s.step = Step::Menus;
    new_screen(s);
    show(s, 7, 12, "Do you want practice words which begin with:");
    show(s, 9, 12, "1  Capital (upper case) letter");
    show(s, 10, 12, "2  Lower case letter");
    int choice = choose(s, tune_case_menu, 2, "Only 1 or 2!");
    if (choice == 0) return Stage::AfterWordMenu;
    // Choice 2 takes the words as they are stored; nothing here asks for them to be turned into
    // lower case.
    s.case_choice = choice == 1 ? Case::Capital : Case::AsStored;
    return Stage::GameStart;
}

}  // namespace clv::zinger
