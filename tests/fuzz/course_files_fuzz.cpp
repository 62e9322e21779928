// SPDX-License-Identifier: MIT
// Fuzz target: any bytes as a menu file or a lesson file. A failure is a
// clv::Failure; what is read holds lines without line ends, a lesson's cut to
// the 79 columns they are typed in.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "classdir/menu_files.h"
#include "drills/course_files.h"
#include "machine/failure.h"

namespace {

template <typename Lines>
void check_lines(const Lines& lines, std::size_t widest) {
    for (const auto& line : lines) {
        if (line.size() > widest) __builtin_trap();
        if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        check_lines(clv::first_lines<clv::topic_count + 1>(bytes), 255);
    } catch (const clv::Failure&) {
    }
    try {
        check_lines(clv::first_lines<clv::exercise_title_count + 1>(bytes), 255);
    } catch (const clv::Failure&) {
    }
    try {
        check_lines(clv::drills::parse_lesson(bytes), clv::drills::lesson_line_columns);
    } catch (const clv::Failure& f) {
        // Only too few lines can fail: any length of line is taken.
        if (f.code() != clv::fail::input_past_end) __builtin_trap();
    }
    return 0;
}
