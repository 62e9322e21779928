// SPDX-License-Identifier: MIT
// Writing at the cursor in one of the suite's videos (show() writes at a place).
#pragma once

#include <string_view>

#include "machine/video.h"

namespace clv::lessons {

// Write `text` at the cursor in `video`; the cursor stays behind it and the
// colours return to normal.
void write_text(Screen& screen, std::string_view text, Video video = Video::Normal);

}  // namespace clv::lessons
