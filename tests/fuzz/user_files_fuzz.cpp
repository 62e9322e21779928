// SPDX-License-Identifier: MIT
// Fuzz target: any bytes as a user exam, word file or reference copy. The
// reader always gives the full count; what it gives is written in a form that
// reads back the same; a reference copy is its first lines or failure 62.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/user_files.h"
#include "machine/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace clv::exams;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t count : {exam_line_count, word_count}) {
        std::vector<std::string> lines = parse_user_lines(bytes, count);
        if (lines.size() != count) __builtin_trap();
        std::string written = format_user_lines(lines);
        if (parse_user_lines(written, count) != lines) __builtin_trap();
        for (std::string& line : lines) {
            std::string trimmed = trim_trailing_blanks(line);
            if (!trimmed.empty() && trimmed.back() == ' ') __builtin_trap();
            if (line.compare(0, trimmed.size(), trimmed) != 0) __builtin_trap();
        }
        try {
            std::vector<std::string> copy = parse_reference_lines(bytes, count);
            if (copy != parse_user_lines(bytes, count)) __builtin_trap();
        } catch (const clv::Failure& failure) {
            if (failure.code() != clv::fail::input_past_end) __builtin_trap();
        }
    }
    return 0;
}
