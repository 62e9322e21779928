// SPDX-License-Identifier: MIT
// NUMERIC, the numeric pad lesson: a title, a few instructions and the keys of
// the pad from the home keys 4 5 6 outward, judged like LETTRIX's keys on a
// picture of the pad; it reminds the student when Num Lock is off, and leaves
// for the introduction menu at its end.
#include <memory>
#include <string>
#include <vector>

#include "lessons/key_lesson.h"
#include "lessons/lessons.h"
#include "lessons/numeric_pad.h"
#include "lessons/numeric_stages.h"
#include "lessons/waits.h"
#include "machine/keys.h"

namespace clv::lessons {

namespace {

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

key_lesson::LessonDesign::Advice num_lock_advice(int, const LessonKey& key) {
    return {" Num Lock is off.  Press Num Lock, then type " + pad_label(key) + ".", true};
}

const key_lesson::LessonDesign& design() {
    static const key_lesson::LessonDesign d{
        .heading = " Numeric Keypad ",
        .keys = numeric_keys(),
        .draw_picture = draw_numeric_pad,
        .show_highlight = show_pad_highlight,
        .remove_highlight = remove_pad_highlight,
        .label = pad_label,
        .first_request = first_request,
        .advice = num_lock_advice,
        .opening = numeric::opening,
        .instructions = numeric::instructions,
        .before_pass = numeric::num_lock_reminder,
        .next_program = hello_file,
    };
    return d;
}

}  // namespace

std::unique_ptr<Program> make_numeric(Machine& machine) {
    return key_lesson::make_key_lesson(machine, design());
}

}  // namespace clv::lessons
