// SPDX-License-Identifier: MIT
// The screens of a key-by-key lesson, each returning the stage to go on at, and
// the text-area routines the programs' own screens write with.
#pragma once

#include <string_view>
#include <vector>

#include "lessons/key_lesson_state.h"

namespace clv::lessons::key_lesson {

// The rows under the picture where instructions, requests and answers go.
inline constexpr int text_area_first = 18;
inline constexpr int text_area_last = 24;

// The title under the design's heading: the settings are read, the chime plays
// and the Enter wait follows.
Stage title(KeyLessonState& s);
// The design's opening, then the picture; the text area is in use from here.
Stage opening(KeyLessonState& s);
// The design's instruction blocks, then a fresh lesson.
Stage instructions(KeyLessonState& s);
// One pass over the key list (after the design's check before a pass).
Stage pass(KeyLessonState& s);
// "Correct those errors  Y/N?": Y starts a pass over the missed keys.
Stage correction_question(KeyLessonState& s);
// " Re-run this program  Y/N?": Y starts a new lesson on a fresh picture; any
// other key starts the design's next program.
Stage repeat_question(KeyLessonState& s);
// The way out of the error screen: HELLO starts.
Stage start_hello(KeyLessonState& s);

// The Enter wait of the lessons and its accept: the screen cleared before the
// picture is first drawn, the text area after.
void lesson_enter_wait(KeyLessonState& s);
void clear_text_area(KeyLessonState& s);
// Write `lines` one per row from the first row of the text area.
void write_lines(KeyLessonState& s, const std::vector<std::string_view>& lines);

}  // namespace clv::lessons::key_lesson
