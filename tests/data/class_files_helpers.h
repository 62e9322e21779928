// SPDX-License-Identifier: MIT
// Checks of the class files the suite is installed with: each function looks
// at one file's bytes or lines and returns the problems it finds, one text each.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace clv::testing {

using Problems = std::vector<std::string>;

// The lines of a file whose every line must end CR LF and hold only printable
// ASCII without trailing blanks. Problems are added to `problems`.
std::vector<std::string> crlf_lines(std::string_view name, std::string_view bytes,
                                    Problems& problems);

// A menu file: exactly `count` lines, each of 1 to `max_chars` characters, all different.
Problems check_menu(std::string_view name, const std::vector<std::string>& lines, std::size_t count,
                    std::size_t max_chars);

// A lesson file: exactly 24 lines of 1 to 79 characters, none starting with a
// blank (a student typing from the workbook cannot see it).
Problems check_lesson(std::string_view name, const std::vector<std::string>& lines);

enum class WordKind { Three, Four, ShortPhrases, LongPhrases };

// A word file: exactly 200 items as the item reader reads them, lower case, all
// different, of the kind the game's drill promises; a quote only around an item
// that holds a comma.
Problems check_word_list(std::string_view name, std::string_view bytes, WordKind kind);

// The keys exercise n (1-18) may use, and the keys it must drill, from the
// `lesson_keys` table (entry 0 unused). "pad" entries are the numeric keypad:
// the first one its digits, the second its . + - * /; their exercises use nothing
// but keypad keys and the space bar. Capitals of the letters taught so far are
// allowed from exercise 7 on (the second topic), since Shift comes with the
// punctuation of exercise 5.
std::string allowed_keys(int n, const std::array<std::string, 19>& lesson_keys);
std::string drilled_keys(int n, const std::array<std::string, 19>& lesson_keys);

// Exercise n uses only its allowed keys, and each key it drills comes at least
// three times in the practice lines 1-16 and at least once in the progress check.
Problems check_key_rule(int n, const std::vector<std::string>& lines,
                        const std::array<std::string, 19>& lesson_keys);

// USEREXAM: exactly 24 lines of 3 to 70 characters (the editor's ruler).
Problems check_user_exam(std::string_view name, const std::vector<std::string>& lines);
// USERWORD: exactly 50 different words or phrases of 3 to 15 characters.
Problems check_user_words(std::string_view name, const std::vector<std::string>& lines);

}  // namespace clv::testing
