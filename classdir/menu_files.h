// SPDX-License-Identifier: MIT
// The menu files MAINMENU and SUBMENU: the titles of the eight topics and of the
// 49 exercises (48 lesson exercises and the user-made exam). DRILLS shows them on
// its menus; QUORB and the register export name results by them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "classdir/items.h"

namespace clv {

class Disk;

inline constexpr int topic_count = 8;
inline constexpr int exercise_title_count = 49;

inline constexpr const char* main_menu_file = "MAINMENU";
inline constexpr const char* sub_menu_file = "SUBMENU";

// Entry n is the title of topic n (1-8) or exercise n (1-49); entry 0 is empty.
using TopicTitles = std::array<std::string, topic_count + 1>;
using ExerciseTitles = std::array<std::string, exercise_title_count + 1>;

// Lines 1 .. N-1 of a text into entries 1 .. N-1, each whole and unchanged; later
// lines are ignored. Failures as the item reader raises them: 62 too few lines,
// 15 a line over 255 characters.
template <std::size_t N>
std::array<std::string, N> first_lines(std::string_view bytes) {
    std::array<std::string, N> lines{};
    ItemReader reader(bytes);
    for (std::size_t n = 1; n < N; ++n) lines[n] = reader.line();
    return lines;
}

// Lines 1-8 of MAINMENU. Failures: 53 missing, 62 fewer than 8 lines, 75 damaged
// (a line over 255 characters, or the file too large).
TopicTitles read_main_menu(Disk& disk);
// Lines 1-49 of SUBMENU, the same way.
ExerciseTitles read_sub_menu(Disk& disk);

}  // namespace clv
