// SPDX-License-Identifier: MIT
// What the keyboard lessons' error screens say about a class file.
#pragma once

#include <string>
#include <string_view>

#include "kit/recovery.h"
#include "machine/failure.h"

namespace clv::lessons {

// A class file that is not a regular file is named, and so is a damaged
// CONTROLS while it is read (`reading_controls`); empty for any other failure.
std::string class_file_message(const Failure& failure, bool reading_controls);

// Where a keyboard lesson goes on after a failure: the class file named at
// row 11, column 10 (empty for none); while CONTROLS is read the failure would
// come back at every start, so a line offers Esc, which leaves for HELLO; any
// other key starts the lesson over. Each lesson has its own `Stage`.
template <typename Stage>
Recovery<Stage> lesson_recovery(const Failure& failure, bool reading_controls) {
    Recovery<Stage> r{.message = class_file_message(failure, reading_controls),
                      .resume = Stage::Start};
    if (reading_controls) r.on_escape = Exit::StartHello;
    return r;
}

// Under the press-any-key line where a failure would come back at every start.
inline constexpr std::string_view esc_to_hello_line = "Esc for the main program selection menu.";

}  // namespace clv::lessons
