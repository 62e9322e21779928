// Golden screens: a fixture file holds the 25 rows a screen should show (UTF-8)
// and the video of every cell, and a screen is compared with it cell by cell,
// so a moved cell fails with its row and column.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/screen.h"

namespace lessons_test {

inline std::u32string decode_utf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// '.' normal, R reverse, B blinking black on white; '?' for anything else.
inline char video_letter(const clv::Cell& cell) {
    if (cell.fg == 7 && cell.bg == 0) return '.';
    if (cell.fg == 0 && cell.bg == 7) return 'R';
    if (cell.fg == 16 && cell.bg == 7) return 'B';
    return '?';
}

// Compare every cell of `screen` with the golden file `name` in golden/.
inline void expect_golden(const clv::Screen& screen, const std::string& name) {
    const std::filesystem::path path =
        std::filesystem::path(__FILE__).parent_path() / "golden" / name;
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no golden screen " << path;
    std::vector<std::string> chars, video;
    std::vector<std::string>* section = &chars;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("#")) continue;
        if (line == "--") {
            section = &video;
            continue;
        }
        section->push_back(line);
    }
    ASSERT_EQ(chars.size(), 25u) << name;
    ASSERT_EQ(video.size(), 25u) << name;
    int faults = 0;
    for (int row = 1; row <= 25; ++row) {
        const std::u32string want_chars = decode_utf8(chars[row - 1]);
        const std::string& want_video = video[row - 1];
        for (int col = 1; col <= 80; ++col) {
            const auto i = static_cast<std::size_t>(col - 1);
            const char32_t want_ch = i < want_chars.size() ? want_chars[i] : U' ';
            const char want_v = i < want_video.size() ? want_video[i] : '.';
            const clv::Cell& cell = screen.cell(row, col);
            const char32_t got_ch = clv::cp437_to_unicode(cell.ch);
            const char got_v = video_letter(cell);
            if (got_ch != want_ch || got_v != want_v) {
                ADD_FAILURE() << name << " row " << row << ", column " << col << ": want '"
                              << clv::utf8_encode(want_ch) << "' " << want_v << ", got '"
                              << clv::utf8_encode(got_ch) << "' " << got_v;
                if (++faults == 20) return;
            }
        }
    }
}

}  // namespace lessons_test
