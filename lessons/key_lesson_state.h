// SPDX-License-Identifier: MIT
// The stages and steps of a key-by-key lesson (LETTRIX, NUMERIC) and what one
// run of it keeps.
#pragma once

#include <cstdint>
#include <vector>

#include "classdir/settings.h"
#include "lessons/lesson_rules.h"

namespace clv {
class Machine;
}  // namespace clv

namespace clv::lessons::key_lesson {

struct LessonDesign;

enum class Stage { Start, Opening, Instructions, Pass, CorrectionQuestion, RepeatQuestion, Hello };

// What is running when a failure comes, with fixed numbers;
// docs/KEY_LESSON_STEPS.md lists them with what each can meet.
enum class Step {
    ReadControls = 5,  // CONTROLS
    StartHello = 41,   // "HELLO.EXE" from the error screen's Esc
    StartNext = 45,    // the design's next program, when the lesson is not run again
    Screens = 50,      // the title, the picture, instructions, passes, questions, waits
};

struct KeyLessonState {
    KeyLessonState(Machine& machine, const LessonDesign& lesson) : m(machine), design(lesson) {}

    Machine& m;
    const LessonDesign& design;
    Step step = Step::Screens;
    Settings settings;
    // Keyboard polls (milliseconds) since the last Enter wait began.
    std::int64_t key_reads = 0;
    // Whether the picture has been drawn and the text area is in use.
    bool text_area_set = false;
    Phrases phrases;
    std::vector<LessonKey> key_list;
    MissedList missed;
    int pass_number = 0;
    // NUMERIC: Insert was pressed at the Num Lock reminder, so the lesson takes
    // the student's word that the lock is on from now on.
    bool num_lock_taken_as_on = false;
};

}  // namespace clv::lessons::key_lesson
