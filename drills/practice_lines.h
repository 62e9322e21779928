// SPDX-License-Identifier: MIT
// The lines of a practice drill: words of the course chosen so that the keys a
// student misses most come up often. Pure functions, no screen; the drill's
// screens are in practice.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classdir/history.h"

namespace clv::drills {

// The keys missed and how often: MissedKeys of the class history.
using clv::MissedKeys;

// At most this many keys are practised in one drill.
inline constexpr std::size_t most_practised_keys = 4;
// A key missed fewer times than this is not practised.
inline constexpr int least_misses = 2;
// The lines of a drill: the eight lines of an exercise's progress check.
inline constexpr int practice_line_total = 8;

// The words of the course's lines, each once, in the order first met: runs of
// printable characters between blanks.
std::vector<std::string> course_words(const std::vector<std::string>& lines);

// The keys a drill practises: the most missed first (on equal counts the lower
// key code), at most four, each missed at least twice, never the blank, and
// only keys that some word of at most `width` characters holds beside a key
// that is not practised.
std::string practised_keys(const MissedKeys& missed, const std::vector<std::string>& words,
                           std::size_t width);

// `count` lines of course words, none longer than `width`, rich in the
// practised keys of `missed`: a word is chosen with a weight of the misses of
// its practised keys over its length, never twice running. The same seed gives
// the same lines. None when no key is practised.
std::vector<std::string> practice_lines(const MissedKeys& missed,
                                        const std::vector<std::string>& words, std::size_t width,
                                        int count, std::uint64_t seed);

}  // namespace clv::drills
