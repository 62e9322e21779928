// SPDX-License-Identifier: MIT
// LETTRIX, the main keyboard lesson: its title, the instruction blocks and the
// lesson of 34 keys on the keyboard picture; it leaves for NUMERIC at its end.
#include <memory>
#include <string>
#include <vector>

#include "lessons/key_lesson.h"
#include "lessons/keyboard_picture.h"
#include "lessons/lessons.h"
#include "lessons/lettrix_stages.h"

namespace clv::lessons {

namespace {

// The 34 keys in the order they are asked: entries 1-20 in upper case (entry 10
// the semicolon), 21-34 in lower case.
std::vector<LessonKey> lettrix_keys() {
    struct Row {
        char key, partner;
        int code;
    };
    static constexpr Row rows[] = {
        {'A', 'a', 49}, {'S', 's', 50}, {'D', 'd', 51}, {'F', 'f', 52}, {'G', 'g', 53},
        {'H', 'h', 54}, {'J', 'j', 55}, {'K', 'k', 56}, {'L', 'l', 57}, {';', 0, 70},
        {'F', 'f', 52}, {'K', 'k', 56}, {'E', 'e', 27}, {'U', 'u', 31}, {'C', 'c', 76},
        {'A', 'a', 49}, {'J', 'j', 55}, {'O', 'o', 33}, {'G', 'g', 53}, {'I', 'i', 32},
        {'d', 'D', 63}, {'p', 'P', 46}, {'b', 'B', 89}, {'e', 'E', 39}, {'o', 'O', 45},
        {'a', 'A', 61}, {'c', 'C', 87}, {'/', '?', 94}, {'r', 'R', 40}, {'s', 'S', 62},
        {'.', '>', 93}, {'2', '@', 14}, {'5', '%', 17}, {'8', '*', 20},
    };
    std::vector<LessonKey> keys;
    for (const Row& r : rows) {
        keys.push_back(
            LessonKey{Key(1, r.key), r.partner != 0 ? Key(1, r.partner) : Key(), r.code});
    }
    return keys;
}

std::string key_label(const LessonKey& key) { return key.key; }

std::string first_request(int entry, const LessonKey&) {
    if (entry == 10) return "Type the semicolon.  Do not press shift key.";
    return entry <= 20 ? " Type the upper case " : " Type the lower case ";
}

key_lesson::LessonDesign::Advice shift_advice(int entry, const LessonKey& key) {
    if (entry <= 20) return {" Hold shift key down while typing " + key.key + ".", true};
    return {" Do not shift while typing " + key.key + " .", false};
}

const key_lesson::LessonDesign& design() {
    static const key_lesson::LessonDesign d{
        .heading = " Main Character Keyboard ",
        .keys = lettrix_keys(),
        .draw_picture = draw_keyboard_picture,
        .show_highlight = show_key_highlight,
        .remove_highlight = remove_key_highlight,
        .label = key_label,
        .first_request = first_request,
        .advice = shift_advice,
        .opening = lettrix::opening,
        .instructions = lettrix::instructions,
        .before_pass = nullptr,
        .next_program = "NUMERIC.BIN",
    };
    return d;
}

}  // namespace

std::unique_ptr<Program> make_lettrix(Machine& machine) {
    return key_lesson::make_key_lesson(machine, design());
}

}  // namespace clv::lessons
