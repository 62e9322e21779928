// SPDX-License-Identifier: MIT
// Golden screens: the whole 80x25 screen, characters and video, compared with a
// text file under tests/. On a mismatch the failure message is a unified diff of
// the file against the screen, followed by the first differing cells by row and
// column.
//
//   EXPECT_TRUE(matches_golden(screen, "drills/golden/title_screen.txt"));
//
// Run the tests with CLAVITOR_UPDATE_GOLDEN=1 in the environment to write the
// file from the screen instead (then read it and commit it).
//
// The file (docs/ARCHITECTURE.md describes it too):
//
//   clavitor screen 80x25
//   text
//    1|<80 characters of row 1, CP437 shown as UTF-8>|
//   ...
//   25|<row 25>|
//   video
//    1|<80 letters, one per cell of row 1>|
//   ...
//   25|<row 25>|
//
// Video letters: '.' normal (7 on 0), 'r' reverse (0 on 7), 'b' blinking black on
// white (16 on 7), 'w' blinking bright white (31 on 0), 'h' bright (15 on 0), 'g'
// blinking black on light green (16 on 10). Any other colour pair gets a capital
// A, B, ... in order of first appearance, defined after the video rows by lines
// "A fg 12 bg 0".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "machine/screen.h"

namespace clv::test {

// The screen in the golden file's form.
std::string golden_text(const Screen& screen);

// A unified diff of two golden texts ("---" expected, "+++" actual, hunks with
// three rows of context), then up to ten cells that differ as "row R, column C:
// expected 'x' video ., got 'y' video r". Empty when they are equal.
std::string golden_diff(std::string_view expected, std::string_view actual);

// Compare the screen with the golden file at `path` (relative to tests/).
::testing::AssertionResult matches_golden(const Screen& screen, const std::string& path);

}  // namespace clv::test
