// SPDX-License-Identifier: MIT
// Key paths through DRILLS that the benchmarks share.
#pragma once

#include <stdexcept>
#include <string>

#include "bench/pty_session.h"

namespace clv::bench {

// `text` should hold no blank: the terminal library may move the cursor over
// blanks that are already on the screen instead of writing them.
inline void expect(PtySession& s, const std::string& text) {
    if (!s.wait_for(text)) throw std::runtime_error("'" + text + "' never appeared");
}

// From the bulletin board to the main menu as a new student.
inline void drills_to_main_menu(PtySession& s) {
    expect(s, "Zinger");
    s.send(" ");
    expect(s, "Options");
    s.send(" ");
    expect(s, "disk?");
    s.send("n");
    expect(s, "EXACT");
    s.send("JANE\r");
    expect(s, "Right");
    s.send("y");
    expect(s, "Topics");
}

}  // namespace clv::bench
