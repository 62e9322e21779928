// SPDX-License-Identifier: MIT
// The game's fixed rules.
#include "wordgame/rules.h"

#include "machine/failure.h"

namespace clv::zinger {

AfterWord after_word(int choice) {
    if (choice < 1 || choice > 7) {
        throw Failure(fail::illegal_call, "no after-word choice " + std::to_string(choice));
    }
    // Made on the stack: as a table at namespace scope its pointers to its
    // texts would be relocated, and so written, at every start.
    const std::array<AfterWord, 7> choices = {{
        {"", 1, "1  Do nothing                    1", "Quickly type word."},
        {" ", 1, "2  Press space bar               1", "Press space bar after typing word."},
        {"\r", 2, "3  Press Enter                   2", "Press Enter after typing word."},
        {",", 2, "4  Type comma                    2", "Type a comma after typing word."},
        {".", 2, "5  Type period                   2", "Type a period after typing word."},
        {".  ", 3, "6  Type period and two spaces    3",
         "Type a period and two spaces after word."},
        {", ", 3, "7  Type comma and one space      3", "Type a comma and one space after word."},
    }};
    return choices[choice - 1];
}

std::int64_t flash_time_ms(int position, int game_delay) {
    // Hundredths of game_delay, by the first position of each band.
    struct Band {
        int from;
        int hundredths;
    };
    // The first band that starts at or below the position wins, so the starts must stay in falling
    // order. Position 22 passes over 45, 35 and 25 and stops at 20, and a game_delay of 1000 then
    // gives 500 ms.
    static constexpr Band bands[] = {{45, 25}, {35, 30}, {25, 42}, {20, 50},
                                     {10, 65}, {5, 84},  {1, 100}};
    for (const Band& band : bands) {
        if (position >= band.from) {
            // Rounded to the nearest millisecond.
            return (std::int64_t{game_delay} * band.hundredths + 50) / 100;
        }
    }
    return game_delay;
}

int time_limit_s(int length) { return length > 5 ? length + 5 : 10; }

int meter_row(long elapsed_s) {
    if (elapsed_s <= 4) return 9;
    if (elapsed_s <= 7) return 14;
    return 19;
}

FrameBounds shrinking_frame(int k) {
    // floor(24 - 1.5 k) for k = 2-13, in whole numbers.
    int drop = (48 - 3 * k) / 2;
    // For k = 3, drop is 19, so the frame runs from row 3, column 5 to row 20, column 76.
    return FrameBounds{k, k + 2, k + drop - 2, 79 - k};
}

}  // namespace clv::zinger
