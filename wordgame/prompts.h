// SPDX-License-Identifier: MIT
// The screen routines every screen of ZINGER uses: the page header, the
// selection prompt, the press-space wait, the shrinking frames and the listing
// of missed words, built on the suite's shared videos and prompts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/prompts.h"
#include "machine/keys.h"
#include "machine/video.h"
#include "wordgame/state.h"

namespace clv::zinger {

// The Enter character is drawn as a pilcrow, so a word that holds it reads
// the same in the flashed word, the echo and the lists of missed words.
inline constexpr std::uint8_t enter_glyph = 20;
std::string drawable(std::string_view text);

// `text` at row, col in the given video on ZINGER's screen (clv::show).
inline void show(ZingerState& s, int row, int col, std::string_view text,
                 Video video = Video::Normal) {
    clv::show(s.m.screen(), row, col, text, video);
}
// `text` at the cursor, in normal video.
void write(ZingerState& s, std::string_view text);

// " Word Zinger " in reverse at row 5 and the page's frame.
void page_header(ZingerState& s);

struct Selection {
    Key key;
    int value = 0;  // the digit of a key 0-9, else 0
};
// The page header, "Your selection?" and the Esc hint; one key, the queue
// emptied first.
Selection selection_prompt(ZingerState& s);

// "Press space bar to continue. " at row 23; after game_delay x 9 ms without a
// key a tune and "Are you there?  Press any key. ", once. Any key ends it and
// clears the screen. The key and the milliseconds it took.
KeyPress press_space_wait(ZingerState& s);

// The twelve frames closing in on row 14, with their tune in the background.
void shrinking_frames(ZingerState& s);

// The missed words from row, col on, each followed by two blanks, one run of
// text that goes on from column 1 of the next row.
void list_missed_words(ZingerState& s, int row, int col);

}  // namespace clv::zinger
