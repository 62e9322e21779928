// SPDX-License-Identifier: MIT
// The class files the keyboard lessons' error screens name.
#include "lessons/lesson_failure.h"

#include "classdir/settings.h"

namespace clv::lessons {

std::string class_file_message(const Failure& failure, bool reading_controls) {
    // A link, a FIFO or a directory in the place of a class file, or one too
    // large or unreadable.
    if (failure.code() == fail::not_regular_file) return clv::class_file_message(failure);
    if (!reading_controls || !damaged_file_code(failure.code())) return {};
    return damaged_file_message(settings_file);
}

}  // namespace clv::lessons
