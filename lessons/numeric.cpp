// NUMERIC, the numeric pad lesson: a title, a few instructions and the keys of
// the pad from the home keys 4 5 6 outward, judged like LETTRIX's keys on a
// picture of the pad; it reminds the student when Num Lock is off, and leaves
// for the introduction menu at its end.
#include <memory>
#include <string>

#include "common/box.h"
#include "common/failure.h"
#include "common/keys.h"
#include "common/machine.h"
#include "common/stage_loop.h"
#include "lessons/key_lesson.h"
#include "lessons/numeric_pad.h"
#include "lessons/programs.h"
#include "lessons/text.h"
#include "lessons/waits.h"

namespace clv::lessons {

namespace {

enum class Stage { Start, Opening, Instructions, Pass, CorrectionQuestion, RepeatQuestion };

struct NumericState : LessonRun {
    explicit NumericState(Machine& machine) : LessonRun(machine) {}
    // Insert was pressed at the Num Lock reminder: the terminal tells no lock
    // state, so the lesson takes the student's word for it from now on.
    bool num_lock_taken_as_on = false;
};

// The keypad key with Num Lock off: the same key as a cursor key (none for / * - + Enter).
const Key keypad_five_off{"\0\x4c", 2};

std::vector<LessonKey> numeric_keys() {
    return {
        {"4", keys::left, 8},
        {"5", keypad_five_off, 9},
        {"6", keys::right, 10},
        {"7", keys::home, 4},
        {"8", keys::up, 5},
        {"9", keys::page_up, 6},
        {"1", keys::end, 11},
        {"2", keys::down, 12},
        {"3", keys::page_down, 13},
        {"0", keys::insert, 15},
        {".", keys::del, 16},
        {"/", {}, 1},
        {"*", {}, 2},
        {"-", {}, 3},
        {"+", {}, 7},
        {keys::enter, {}, pad_enter_code},
    };
}

std::string pad_label(const LessonKey& key) { return key.key == keys::enter ? "Enter" : key.key; }

std::string first_request(int, const LessonKey& key) {
    if (key.key == keys::enter) return " Press the ";
    switch (key.key[0]) {
        case '.':
            return " Type the decimal point ";
        case '/':
            return " Type the divide sign ";
        case '*':
            return " Type the times sign ";
        case '-':
            return " Type the minus sign ";
        case '+':
            return " Type the plus sign ";
        default:
            return " Type the number ";
    }
}

LessonDesign::Advice num_lock_advice(int, const LessonKey& key) {
    return {" Num Lock is off.  Press Num Lock, then type " + pad_label(key) + ".", true};
}

const LessonDesign& design() {
    static const LessonDesign d{
        .keys = numeric_keys(),
        .draw_picture = draw_numeric_pad,
        .show_highlight = show_pad_highlight,
        .remove_highlight = remove_pad_highlight,
        .label = pad_label,
        .first_request = first_request,
        .advice = num_lock_advice,
        .next_program = hello_file,
    };
    return d;
}

Stage title(NumericState& s) {
    lesson_title(s, " Numeric Keypad ");
    return Stage::Opening;
}

Stage opening(NumericState& s) {
    Machine& m = s.m;
    if (s.settings.tunes_on != 0) m.play("mb MN t185 O2 l8 C E G O3 C4 O2 G E C4.");
    draw_numeric_pad(m.screen());
    s.text_area_set = true;
    m.screen().locate(text_area_first, 1);
    return Stage::Instructions;
}

Stage instructions(NumericState& s) {
    write_lines(s, {"The numeric pad is the group of keys on the right-hand side.",
                    "It types numbers quickly with one hand, like an adding machine."});
    lesson_enter_wait(s);
    write_lines(s, {"Rest the first three fingers of your right hand on 4 5 6.",
                    "The middle finger rests on the 5.  Reach up for 7 8 9",
                    "and down for 1 2 3.  The thumb types the 0."});
    lesson_enter_wait(s);
    write_lines(s, {"The pad types numbers only while the Num Lock key is on.",
                    "Re-run any program in this series by pressing the Esc (Escape) key."});
    lesson_enter_wait(s);
    write_lines(s, {"From now on type the key requested."});
    lesson_enter_wait(s);
    start_lesson(s, design());
    return Stage::Pass;
}

// Before a pass: while Num Lock is off, say so and wait for it to come on, or
// for Insert where the terminal cannot tell the lock's state.
void num_lock_reminder(NumericState& s) {
    Machine& m = s.m;
    if (s.num_lock_taken_as_on || (m.keyboard_status() & kbd::num_lock) != 0) return;
    clear_text_area(s);
    m.play(tune_are_you_there);
    write_lines(s, {"Num Lock is off, so the pad types arrows instead of numbers.",
                    "Please press the Num Lock key to turn it on.",
                    "If your keyboard shows no Num Lock light, press Insert instead."});
    m.flush_keys();
    for (;;) {
        if ((m.keyboard_status() & kbd::num_lock) != 0) break;
        // A deadline of now looks for a key without waiting for one.
        const Key key = m.get_key_until(m.now_ms());
        if (key == keys::esc) m.start_program(hello_file);
        if (key == keys::insert) {
            s.num_lock_taken_as_on = true;
            break;
        }
        if (key.empty()) m.wait_for_change();
    }
    clear_text_area(s);
}

Stage from_step(LessonStep step) {
    switch (step) {
        case LessonStep::Pass:
            return Stage::Pass;
        case LessonStep::CorrectionQuestion:
            return Stage::CorrectionQuestion;
        case LessonStep::RepeatQuestion:
            break;
    }
    return Stage::RepeatQuestion;
}

Stage run_stage(NumericState& s, Stage stage) {
    switch (stage) {
        case Stage::Start:
            return title(s);
        case Stage::Opening:
            return opening(s);
        case Stage::Instructions:
            return instructions(s);
        case Stage::Pass:
            num_lock_reminder(s);
            return from_step(run_pass(s, design()));
        case Stage::CorrectionQuestion:
            return from_step(correction_question(s, design()));
        case Stage::RepeatQuestion:
            return from_step(repeat_question(s, design()));
    }
    return Stage::Start;
}

// Whatever failed, the message, a key, and the lesson again from its title.
Stage handle_failure(NumericState& s, const Failure& failure) {
    show_lesson_failure(s.m, failure);
    return Stage::Start;
}

}  // namespace

std::unique_ptr<Program> make_numeric(Machine& machine) {
    return make_stage_program(machine, Stage::Start, run_stage, handle_failure);
}

}  // namespace clv::lessons
