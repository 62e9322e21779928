// SPDX-License-Identifier: MIT
// Where the game's words come from: the built-in two-letter list, the four word
// files of 200 items, the instructor's 50 user words, and the play list a game
// builds from them with the player's choices.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace clv {
class Disk;
class Machine;
}  // namespace clv

namespace clv::zinger {

inline constexpr int list_size = 50;         // words of a game
inline constexpr int word_file_items = 200;  // items read from each word file
inline constexpr int user_word_lines = 50;

// Positions 1-50 at indexes 0-49, repeats included (the letters themselves,
// with no pointers for the loader to relocate at every start).
extern const char two_letter_list[list_size][3];

// The word files WORDS3, WORDS4, WORDS5, WORDS6, in drill order 2-5.
inline constexpr std::array<std::string_view, 4> word_file_names = {"WORDS3", "WORDS4", "WORDS5",
                                                                    "WORDS6"};
inline constexpr std::string_view user_word_file = "USERWORD";

using WordFile = std::array<std::string, word_file_items>;
using UserWords = std::array<std::string, user_word_lines>;

// The first 200 items of a word file's bytes; fewer is failure 62.
WordFile parse_word_file(std::string_view bytes);
// The first 50 lines of USERWORD's bytes, each whole; fewer is failure 62.
UserWords parse_user_words(std::string_view bytes);

WordFile read_word_file(Disk& disk, std::string_view name);
UserWords read_user_words(Disk& disk);

// 50 different whole numbers 1-200, drawn from the machine's random fractions;
// a candidate already drawn is drawn again.
std::array<int, list_size> draw_random_picks(Machine& machine);

enum class Case { Capital = 1, AsStored = 2 };

// A word with its first letter a-z made a capital (when asked) and the
// after-word keys behind it.
std::string decorate(std::string_view base, Case case_choice, std::string_view after_word_keys);

struct WordSources {
    std::array<WordFile, 4> files;  // drills 2-5
    UserWords user;                 // drill 6; empty unless read
};

// The 50 entries of a game's play list for `drill` (1-6).
std::vector<std::string> build_play_list(const WordSources& sources, int drill,
                                         const std::array<int, list_size>& picks,
                                         std::string_view after_word_keys, Case case_choice);

}  // namespace clv::zinger
