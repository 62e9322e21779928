// SPDX-License-Identifier: MIT
// The progress report card: the student's recorded exercises, the average speed
// cut to one decimal, the faster/slower line, and the re-run offer.
#include <string>
#include <string_view>

#include "drills/prompts.h"
#include "drills/stages.h"

namespace clv::drills {

namespace {

// The upper-case lesson letter of exercise n (1-18) within its topic.
void choose_rerun(DrillsState& s, int n) {
    // Each topic has six exercises, and the offset for its range brings the first one to 'A' (65):
    // 1 + 64, 7 + 58 and 13 + 52. Exercise 9 becomes topic 2, letter 'C' (67).
    if (n <= 6) {
        s.topic_number = 1;
        s.exercise_letter = std::string(1, static_cast<char>(n + 64));
    } else if (n <= 12) {
        s.topic_number = 2;
        s.exercise_letter = std::string(1, static_cast<char>(n + 58));
    } else {
        s.topic_number = 3;
        s.exercise_letter = std::string(1, static_cast<char>(n + 52));
    }
    // The number is set together with topic and letter, so that all three name the same exercise
    // when LoadExercise runs.
    s.exercise_number = n;
}

constexpr std::string_view practice_offer_text = "Press P for a drill of the keys you miss.";

bool is_practice_key(const Key& key) { return key == "p" || key == "P"; }

// The offer at column 1 of `row`; the cursor is left where it was.
void show_practice_offer(DrillsState& s, int row) {
    Screen& screen = s.m.screen();
    const int at_row = screen.row(), at_col = screen.col();
    show(s, row, 1, practice_offer_text);
    screen.locate(at_row, at_col);
}

}  // namespace

Stage report_card(DrillsState& s) {
    s.step = Step::HubScreen;
    Screen& screen = s.m.screen();
    const Student& student = s.students[s.current_student - 1];
    open_screen(s.m);
    show(s, 3, 20, " Progress Report Card for " + student.name);
    show(s, 5, 5, "Exercise");
    show(s, 5, 40, "Speed");
    show(s, 5, 50, "Errors");

    screen.locate(7, 1);
    int count = 0;
    long sum = 0;
    int last = 0;
    for (int j = 1; j <= slot_count; ++j) {
        const Slot& slot = student.slots[j - 1];
        if (slot.exercise == 0) continue;
        const bool known = slot.exercise >= 1 && slot.exercise <= 49;
        screen.print(known ? s.exercise_titles[slot.exercise] : std::string(), End::Stay);
        screen.tab(40);
        screen.print_number(slot.speed);
        screen.tab(50);
        screen.print_number(slot.errors);
        screen.newline();
        ++count;
        sum += slot.speed;
        last = j;
    }
    if (count >= 2) {
        // Cut (not rounded) to tenths.
        const long tenths = sum * 10 / count;
        const double average = static_cast<double>(tenths) / 10;
        screen.newline();
        screen.print("Average typing speed was", End::Stay);
        screen.print_number(average);
        screen.print("words per minute.");
        const bool faster = student.slots[last - 1].speed > average;
        screen.print(std::string("Last exercise was ") + (faster ? "faster" : "slower") +
                     " than average!");
    }
    // After the error analysis, where the class has it: the practice drill's
    // key on a line of its own, under the re-run offer when there is one.
    const bool practice = s.practice_offer;
    s.practice_offer = false;
    if (s.rerun_offer) {
        const int n = s.recommended_exercise;
        screen.newline();
        const bool known = n >= 1 && n <= 49;
        screen.print("Re-run the exercise on " + (known ? s.exercise_titles[n] : std::string()) +
                         " to reduce errors  Y/N? ",
                     End::Stay);
        if (practice) show_practice_offer(s, screen.row() + 1);
        s.m.flush_keys();
        const Key key = s.m.get_key();
        if (practice && is_practice_key(key)) return Stage::Practice;
        if (answer_of(key) != Answer::Yes) return Stage::MainMenu;
        choose_rerun(s, n);
        screen.clear();
        show(s, 10, 28, "Thank you!");
        drill_pause(s);
        return Stage::LoadExercise;
    }
    if (practice) show_practice_offer(s, screen.row() + 1);
    const Key key = space_bar_prompt(s, screen_prompt);
    return practice && is_practice_key(key) ? Stage::Practice : Stage::MainMenu;
}

}  // namespace clv::drills
