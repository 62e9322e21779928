// SPDX-License-Identifier: MIT
// Texts at the cursor in a video.
#include "lessons/text.h"

namespace clv::lessons {

void write_text(Screen& screen, std::string_view text, Video video) {
    const Colours colours = colours_of(video);
    screen.color(colours.fg, colours.bg);
    screen.print(text, End::Stay);
    screen.color(7, 0);
}

}  // namespace clv::lessons
