// SPDX-License-Identifier: MIT
// Readers and writers of USEREXAM, USERWORD and their reference copies.
#include "editor/user_files.h"

#include "machine/disk.h"
#include "machine/failure.h"

namespace clv::exams {

namespace {

// Turns whole files into vectors of lines and back. Both parsers share one splitter: the user-file
// parser pads a short result to the full count, while the reference parser throws on it. Writing
// joins the entries with CR LF in one string and hands that to the disk.
constexpr char end_of_file_mark = '\x1a';

// Up to `count` lines of `bytes`; fewer when the data ends first.
std::vector<std::string> split_lines(std::string_view bytes, std::size_t count) {
    bytes = bytes.substr(0, bytes.find(end_of_file_mark));
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (lines.size() < count && pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        // A last line without a line end still counts, and a final line end adds no empty line
        // after it.
        if (end == std::string_view::npos) end = bytes.size();
        lines.emplace_back(bytes.substr(pos, end - pos));
        pos = end;
        // CR LF is skipped as one end, so "A\r\n\r\nB" gives A, an empty line and B; LF followed
        // by CR counts as two.
        if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
    return lines;
}

}  // namespace

std::string_view kind_name(Kind kind) { return kind == Kind::Exams ? "Exams" : "Word Zinger"; }

const char* working_file(Kind kind) { return kind == Kind::Exams ? "USEREXAM" : "USERWORD"; }

const char* reference_file(Kind kind) {
    return kind == Kind::Exams ? "USEREXAM.BAC" : "USERWORD.BAC";
}

std::size_t entry_count(Kind kind) { return kind == Kind::Exams ? exam_line_count : word_count; }

std::vector<std::string> parse_user_lines(std::string_view bytes, std::size_t count) {
    std::vector<std::string> lines = split_lines(bytes, count);
    // Only ever pads, as the splitter stops at `count`.
    lines.resize(count);
    return lines;
}

std::vector<std::string> parse_reference_lines(std::string_view bytes, std::size_t count) {
    std::vector<std::string> lines = split_lines(bytes, count);
    if (lines.size() < count) {
        throw Failure(fail::input_past_end, "reference copy has " + std::to_string(lines.size()) +
                                                " lines, not " + std::to_string(count));
    }
    return lines;
}

std::string trim_trailing_blanks(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string format_user_lines(const std::vector<std::string>& entries) {
    std::string bytes;
    for (const std::string& entry : entries) {
        // An entry must hold no CR, LF or end-of-file mark, or it would not read back as one line.
        bytes += entry;
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<std::string> read_user_file(Disk& disk, Kind kind) {
    return parse_user_lines(disk.read(working_file(kind)), entry_count(kind));
}

void write_user_file(Disk& disk, Kind kind, const std::vector<std::string>& entries) {
    disk.write(working_file(kind), format_user_lines(entries));
}

}  // namespace clv::exams
