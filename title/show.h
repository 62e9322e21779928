// Text at a place on the screen in one of the videos TITLE and HELLO use.
#pragma once

#include <string_view>

#include "common/screen.h"

namespace clv::title {

enum class Video { Normal, Reverse, BrightWhite };

// Show `text` at row, col in the given video; the cursor stays behind it and the
// colours return to normal.
void show(Screen& screen, int row, int col, std::string_view text, Video video = Video::Normal);

}  // namespace clv::title
