// SPDX-License-Identifier: MIT
// The videos the suite's programs write text in, and the one routine that shows
// a text at a place in a video: Video beside the Screen.
//
//   Video::Normal        7 on 0     the screen's usual grey on black
//   Video::Reverse       0 on 7     black on grey
//   Video::BlinkReverse  16 on 7    blinking black on grey
//   Video::BlinkBright   31 on 0    blinking bright white on black
//   Video::Bright        15 on 0    bright white on black
//   Video::BlinkOnGreen  16 on 10   blinking black on light green
//
//   show(screen, row, col, text, video)   text at row, col; the cursor stays behind
//                                         it and the colours go back to normal.
#pragma once

#include <optional>
#include <string_view>

#include "machine/screen.h"

namespace clv {

enum class Video { Normal, Reverse, BlinkReverse, BlinkBright, Bright, BlinkOnGreen };

struct Colours {
    int fg = 7;
    int bg = 0;
    bool operator==(const Colours&) const = default;
};

Colours colours_of(Video video);
// The video a cell is written in; empty for colours no video names.
std::optional<Video> video_of(const Cell& cell);

// Write `text` at row, col in `video`; the cursor stays behind the text and the
// colours return to normal video.
void show(Screen& screen, int row, int col, std::string_view text, Video video = Video::Normal);

}  // namespace clv
