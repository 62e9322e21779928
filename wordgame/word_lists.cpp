// SPDX-License-Identifier: MIT
// The word lists and the play list of a game.
#include "wordgame/word_lists.h"

#include <algorithm>

#include "classdir/items.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "machine/machine.h"

namespace clv::zinger {

// Supplies the words of a game, from raw file bytes to the finished play list. start_up fills the
// WordSources through read_word_file and read_user_words; build_play_list then takes one base word
// for each position and has decorate add the capital and the after-word keys. The random picks
// matter only for drills 2-5, while drills 1 and 6 keep the order of their lists.
const char two_letter_list[list_size][3] = {
    "ad", "ah", "no", "so", "to", "if", "do", "up", "we", "is", "me", "am", "an",
    "as", "at", "be", "by", "do", "el", "go", "he", "if", "in", "it", "is",  // 1-25
    "la", "ad", "he", "it", "to", "in", "ox", "oh", "an", "of", "no", "me", "my",
    "no", "of", "on", "or", "ox", "oh", "pi", "so", "to", "up", "we", "xi",  // 26-50
};

WordFile parse_word_file(std::string_view bytes) {
    ItemReader reader(bytes);
    WordFile words;
    // The array's size sets how many items are read, so anything behind the 200th is ignored.
    for (std::string& word : words) word = reader.text();
    return words;
}

UserWords parse_user_words(std::string_view bytes) {
    ItemReader reader(bytes);
    UserWords words;
    for (std::string& word : words) word = reader.line();
    return words;
}

WordFile read_word_file(Disk& disk, std::string_view name) {
    return parse_word_file(disk.read(name));
}

UserWords read_user_words(Disk& disk) { return parse_user_words(disk.read(user_word_file)); }

std::array<int, list_size> draw_random_picks(Machine& machine) {
    std::array<int, list_size> picks{};
    // Needs a fraction from 0 up to but not including 1: 0 gives 1, 0.5 gives 101 and 0.999 gives
    // 200.
    auto draw = [&machine] { return static_cast<int>(machine.rnd() * word_file_items) + 1; };
    for (int i = 0; i < list_size; ++i) {
        int candidate = draw();
        // Searches just the i picks already made, as the rest are still zero. At most 49 of the
        // 200 numbers are taken, so a free one is always left to draw.
        while (std::find(picks.begin(), picks.begin() + i, candidate) != picks.begin() + i) {
            candidate = draw();
        }
        picks[i] = candidate;
    }
    return picks;
}

std::string decorate(std::string_view base, Case case_choice, std::string_view after_word_keys) {
    std::string word(base);
    // The empty test must come before word[0] is looked at. Only a-z is changed, 'a' (97) to 'A'
    // (65); other first characters stay as stored.
    if (case_choice == Case::Capital && !word.empty() && word[0] >= 'a' && word[0] <= 'z') {
        word[0] = static_cast<char>(word[0] - 32);
    }
    word += after_word_keys;
    return word;
}

std::vector<std::string> build_play_list(const WordSources& sources, int drill,
                                         const std::array<int, list_size>& picks,
                                         std::string_view after_word_keys, Case case_choice) {
    // Keeps drill - 2 below within the four files: drill 7 would give index 5.
    if (drill < 1 || drill > 6)
        throw Failure(fail::illegal_call, "no drill " + std::to_string(drill));
    std::vector<std::string> list;
    list.reserve(list_size);
    for (int i = 0; i < list_size; ++i) {
        std::string_view base;
        if (drill == 1) {
            base = std::string_view(two_letter_list[i], 2);
        } else if (drill == 6) {
            base = sources.user[i];
        } else {
            // Picks count from 1 and indexes from 0: drill 3 with pick 17 takes files[1][16], the
            // 17th item of WORDS4.
            base = sources.files[drill - 2][picks[i] - 1];
        }
        list.push_back(decorate(base, case_choice, after_word_keys));
    }
    return list;
}

}  // namespace clv::zinger
