// SPDX-License-Identifier: MIT
// Terminal types that cannot show the screen are refused before the terminal is taken.
#include <gtest/gtest.h>

#include "real/curses_terminal.h"

namespace clv::real {
namespace {

TEST(TerminalType, OnlyTypesThatMoveTheCursorAreUsed) {
    struct Case {
        const char* term;
        const char* refusal;  // nullptr: usable
    } cases[] = {
        {"xterm", nullptr},
        {"linux", nullptr},
        {"dumb", "cannot use the terminal 'dumb': it cannot move the cursor (check TERM)"},
        {"no-such-terminal-type", "cannot use this terminal (check TERM)"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> refusal = terminal_refusal(c.term);
        if (c.refusal) {
            EXPECT_EQ(refusal, std::string(c.refusal)) << c.term;
        } else {
            EXPECT_EQ(refusal, std::nullopt) << c.term;
        }
    }
}

}  // namespace
}  // namespace clv::real
