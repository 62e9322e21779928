// SPDX-License-Identifier: MIT
// The keys missed on the register export's page: summed over results, named
// and listed, and drawn as the main keyboard of the keyboard lessons in inline
// SVG, each key shaded by how often it was missed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "classdir/history.h"

namespace clv {

// The keys of every one of `missed`, their counts added, in the field's order
// (the most missed first, equal counts by key code).
MissedKeys sum_missed(const std::vector<const MissedKeys*>& missed);

// A missed key as the page names it: "space", a letter or sign as it is, any
// other byte as the glyph the screens show for its CP437 code.
std::string key_name(unsigned char key);

// The first `most` keys of `missed` (in the field's order) as plain text:
// "q 12, space 9, E 4".
std::string missed_text(const MissedKeys& missed, std::size_t most);

// The keyboard picture: one rectangle a key (both its characters, the shifted
// above), the space bar under them, each filled from white (never missed) to
// dark red (missed the most of this picture's keys), with the count in its
// tooltip; a key missed that has no place on the picture is named under it.
// `label` says whose keys they are, for a reader without sight.
std::string svg_keyboard(const MissedKeys& missed, const std::string& label);

}  // namespace clv
