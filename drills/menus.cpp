// SPDX-License-Identifier: MIT
// The lesson menus: the main menu of topics, with its lock-key hint, and the
// submenu of a topic's six exercises.
#include <string>

#include "drills/course_files.h"
#include "drills/prompts.h"
#include "drills/stages.h"
#include "machine/keys.h"

namespace clv::drills {

namespace {

struct MenuRow {
    char letter;
    int row;
};

// Shared by both menus, the submenu using the first six rows. The letters must run on from 'a'
// without a gap, since a typed letter is turned into a number by arithmetic, not looked up here.
constexpr MenuRow menu_rows[8] = {{'a', 5},  {'b', 6},  {'c', 8},  {'d', 9},
                                  {'e', 11}, {'f', 12}, {'g', 14}, {'h', 15}};

constexpr unsigned any_lock_key = kbd::insert | kbd::caps_lock | kbd::num_lock | kbd::scroll_lock;

}  // namespace

Stage main_menu(DrillsState& s) {
    s.step = Step::HubScreen;
    caps_lock_off(s);
    s.rerun_offer = false;
    s.m.flush_keys();
    open_screen(s.m, {1, 10, 17, 40}, 3, 19, " Main Menu Topics ", Video::Reverse);
    // The eighth topic, letter h, is listed and accepted only while text_exams_on is 1; otherwise
    // the last letter is g.
    const int topics = s.settings.text_exams_on == 1 ? 8 : 7;
    for (int t = 1; t <= topics; ++t) {
        show(s, menu_rows[t - 1].row, 15, std::string(1, menu_rows[t - 1].letter));
        show(s, menu_rows[t - 1].row, 19, s.topic_titles[t]);
    }
    const char last_letter = menu_rows[topics - 1].letter;
    show(s, 17, 15, "Type letter of topic desired.");
    show(s, 18, 15, "Esc", Video::Reverse);
    show(s, 18, 18, " to start over.");

    for (;;) {
        s.m.present();
        const Key key = s.m.inkey();
        if (key == keys::esc) return Stage::TitleScreen;
        if (answer_of(key) == Answer::F1) return lock_key_status(s);
        if (answer_of(key) == Answer::F2) return Stage::ErrorAnalysis;
        const bool lock_on = (s.m.keyboard_status() & any_lock_key) != 0;
        // The blanks wipe the hint once all lock keys are off. F1 itself is tested above, so it
        // works with or without the hint.
        show(s, 24, 72, lock_on ? "F1" : "    ");
        if (key.empty()) {
            // Nothing to do until a key comes or a lock key changes.
            s.m.wait_for_change();
            continue;
        }
        // Only small letters pass: with Caps Lock on, 'A' (65) falls below 'a' (97) and gets the
        // message.
        if (key.size() == 1 && key[0] >= 'a' && key[0] <= last_letter) {
            // For 'c', 99 - 96 gives topic 3, and 3 * 6 - 5 gives 13, the first of its exercises
            // 13 to 18.
            s.topic_number = key[0] - 96;
            s.first_exercise = s.topic_number * 6 - 5;
            return Stage::SubMenu;
        }
        show(s, 20, 15, std::string("Only type a - ") + last_letter);
        s.m.beep();
    }
}

// Needs topic_number and first_exercise as main_menu sets them.
Stage sub_menu(DrillsState& s) {
    s.step = Step::HubScreen;
    open_screen(s.m, {1, 10, 15, 40});
    s.m.flush_keys();
    show(s, 3, 19, " " + s.topic_titles[s.topic_number] + " ", Video::Reverse);
    for (int i = 0; i < 6; ++i) {
        int title = s.first_exercise + i;
        // Only topic 8 starts at 43 (8 * 6 - 5). The title changes under the same setting by which
        // load_exercise swaps in the user-made exam.
        if (i == 0 && s.first_exercise == 43 && s.settings.user_exams_on == 1) title = 49;
        show(s, menu_rows[i].row, 15, std::string(1, menu_rows[i].letter));
        show(s, menu_rows[i].row, 19, s.exercise_titles[title]);
    }
    show(s, 15, 15, "Type letter of topic desired.");
    show(s, 16, 15, "Esc", Video::Reverse);
    show(s, 16, 18, " for Main Menu.");

    for (;;) {
        // Kept in the state because load_exercise works out the exercise and its file name from
        // this letter.
        s.exercise_letter = s.m.get_key();
        const Key& key = s.exercise_letter;
        if (key == keys::esc) {
            s.m.beep();
            return Stage::MainMenu;
        }
        // The lock-key screen leaves for the main menu, so the topic must be chosen again.
        if (answer_of(key) == Answer::F1) return lock_key_status(s);
        if (answer_of(key) == Answer::F2) return Stage::ErrorAnalysis;
        if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'f') {
            s.exercise_number = exercise_number(s.topic_number, key[0]);
            return Stage::LoadExercise;
        }
        show(s, 20, 15, "Only type a - f!");
        s.m.beep();
    }
}

}  // namespace clv::drills
