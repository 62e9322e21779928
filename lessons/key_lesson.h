// SPDX-License-Identifier: MIT
// The key-by-key lesson LETTRIX and NUMERIC share: a title, the program's own
// opening and instructions, then passes over a list of keys, each shown on the
// program's picture and judged at once with praise or rebuke, correction passes
// over the missed keys and the question to run it again. A program is its
// design: the keys, the picture and the texts that differ.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lessons/lesson_rules.h"
#include "machine/programs.h"

namespace clv {
class Screen;
}  // namespace clv

namespace clv::lessons::key_lesson {

struct KeyLessonState;

// What one program's lesson is made of.
struct LessonDesign {
    // Told on the first pass when the partner of the key was typed.
    struct Advice {
        std::string text;
        bool tone_again = true;  // the request comes with its tone again
    };

    // The title screen's heading, in reverse video.
    std::string_view heading;
    std::vector<LessonKey> keys;
    void (*draw_picture)(Screen&) = nullptr;
    void (*show_highlight)(Screen&, int code) = nullptr;
    void (*remove_highlight)(Screen&, int code) = nullptr;
    // The key as the request and the messages name it.
    std::string (*label)(const LessonKey&) = nullptr;
    // The first pass's request before the blinking key, for entry `entry` (from 1).
    std::string (*first_request)(int entry, const LessonKey&) = nullptr;
    Advice (*advice)(int entry, const LessonKey&) = nullptr;
    // After the title's Enter, before the picture is first drawn (the melody).
    void (*opening)(KeyLessonState&) = nullptr;
    // The instruction blocks on the picture, before the first lesson.
    void (*instructions)(KeyLessonState&) = nullptr;
    // Before every pass, when set.
    void (*before_pass)(KeyLessonState&) = nullptr;
    // Started when the student does not run the lesson again.
    std::string_view next_program;
};

// The program; `design` outlives it.
std::unique_ptr<Program> make_key_lesson(Machine& machine, const LessonDesign& design);

}  // namespace clv::lessons::key_lesson
