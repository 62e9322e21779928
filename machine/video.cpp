// SPDX-License-Identifier: MIT
// The videos of the suite and showing text in them.
#include "machine/video.h"

#include <array>

namespace clv {

namespace {

// Turns a video into its colour pair and a cell's pair back into a video. The way back tries the
// entries of this array in turn, so a video left out of it would never be found by video_of.
constexpr std::array<Video, 6> all_videos{Video::Normal,      Video::Reverse, Video::BlinkReverse,
                                          Video::BlinkBright, Video::Bright,  Video::BlinkOnGreen};

}  // namespace

Colours colours_of(Video video) {
    switch (video) {
        case Video::Normal:
            return {7, 0};
        case Video::Reverse:
            return {0, 7};
        case Video::BlinkReverse:
            return {16, 7};
        case Video::BlinkBright:
            return {31, 0};
        case Video::Bright:
            return {15, 0};
        case Video::BlinkOnGreen:
            return {16, 10};
    }
    return {7, 0};
}

std::optional<Video> video_of(const Cell& cell) {
    for (Video video : all_videos) {
        // Both colours must match: 16 on 7 gives BlinkReverse, while 16 on 0 matches no entry and
        // ends in nullopt.
        if (colours_of(video) == Colours{cell.fg, cell.bg}) return video;
    }
    return std::nullopt;
}

void show(Screen& screen, int row, int col, std::string_view text, Video video) {
    screen.locate(row, col);
    const Colours colours = colours_of(video);
    screen.color(colours.fg, colours.bg);
    screen.print(text, End::Stay);
    // The colours in force before the call are not kept.
    const Colours normal = colours_of(Video::Normal);
    screen.color(normal.fg, normal.bg);
}

}  // namespace clv
