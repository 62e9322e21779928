// SPDX-License-Identifier: MIT
// The user-made exam and word files and their reference copies: one text line
// per exam line or word, ended CR LF. EXAMS reads the working files up to their
// full count, reads a reference copy's first lines, and writes whole files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace clv {
class Disk;
}

namespace clv::exams {

inline constexpr std::size_t exam_line_count = 24;
inline constexpr std::size_t word_count = 50;
inline constexpr std::size_t portion_line_count = 8;  // the exam is edited in three portions

enum class Kind { Exams, Words };

// "Exams" or "Word Zinger", as the menus name the kind.
std::string_view kind_name(Kind kind);
// USEREXAM or USERWORD.
const char* working_file(Kind kind);
// USEREXAM.BAC or USERWORD.BAC.
const char* reference_file(Kind kind);
// 24 exam lines or 50 words.
std::size_t entry_count(Kind kind);

// The first `count` lines of a file, each whole (leading and trailing blanks
// kept); a shorter file leaves the rest empty. Lines end CR LF, LF or CR; a DOS
// end-of-file mark ends the data. Lines may be of any length.
std::vector<std::string> parse_user_lines(std::string_view bytes, std::size_t count);
// The first `count` lines of a reference copy; fewer is failure 62.
std::vector<std::string> parse_reference_lines(std::string_view bytes, std::size_t count);
// The text without its trailing blanks.
std::string trim_trailing_blanks(std::string_view text);
// The file's bytes: every entry as it is, followed by CR LF.
std::string format_user_lines(const std::vector<std::string>& entries);

// The working file of `kind` from the class directory (failures as the disk raises them).
std::vector<std::string> read_user_file(Disk& disk, Kind kind);
// Replace the working file of `kind` with `entries`, atomically.
void write_user_file(Disk& disk, Kind kind, const std::vector<std::string>& entries);

}  // namespace clv::exams
