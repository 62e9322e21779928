// Key paths through DRILLS that the benchmarks share.
#pragma once

#include <stdexcept>
#include <string>

#include "pty_session.h"

namespace clv::bench {

inline void expect(PtySession& s, const std::string& text) {
    if (!s.wait_for(text)) throw std::runtime_error("'" + text + "' never appeared");
}

// From the bulletin board to the main menu as a new student.
inline void drills_to_main_menu(PtySession& s) {
    expect(s, "Word Zinger");
    s.send(" ");
    expect(s, "Options in Effect");
    s.send(" ");
    expect(s, "Name on disk?");
    s.send("n");
    expect(s, "Type EXACT name and press Enter.");
    s.send("JANE\r");
    expect(s, "Right Y/N?");
    s.send("y");
    expect(s, "Main Menu Topics");
}

}  // namespace clv::bench
