// SPDX-License-Identifier: MIT
// What the keyboard lessons' error screens say about a class file.
#pragma once

#include <string>

#include "common/failure.h"

namespace clv::lessons {

// A class file that is not a regular file is named, and so is a damaged
// CONTROLS while it is read (`reading_controls`); empty for any other failure.
std::string class_file_message(const Failure& failure, bool reading_controls);

// Under the press-any-key line where a failure would come back at every start.
inline constexpr std::string_view esc_to_hello_line = "Esc for the main program selection menu.";

}  // namespace clv::lessons
