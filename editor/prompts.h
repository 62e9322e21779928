// SPDX-License-Identifier: MIT
// The prompts EXAMS' screens share: the chime, the press-any-key prompt and the
// portion prompt of the exam.
#pragma once

#include <optional>
#include <string_view>

#include "editor/state.h"
#include "kit/prompts.h"
#include "machine/keys.h"
#include "machine/video.h"

namespace clv::exams {

// The two-note chime before the start-up prompt and the submenu.
inline constexpr std::string_view chime = "MB ML o3 l16 c c#";

// Discard waiting keys, "Press any key.  " at row 23, column 30, and read one
// key; then, unless `clear_from_row` is 0, blank that row to row 24. The key.
Key press_any_key(ExamsState& s, int clear_from_row = 0);

// "Which portion of the exam?": portion 1-3, or nothing for Esc.
std::optional<int> portion_prompt(ExamsState& s);

}  // namespace clv::exams
