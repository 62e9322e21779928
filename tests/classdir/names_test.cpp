// SPDX-License-Identifier: MIT
// The rule for a name typed over a guide line of underscores.
#include "classdir/names.h"

#include <gtest/gtest.h>

namespace clv {
namespace {

TEST(Names, CheckName) {
    struct Case {
        const char* line;
        NameFault fault;
        const char* name;
    };
    const Case cases[] = {
        {"jane", NameFault::None, "JANE"},
        {"JaNe", NameFault::None, "JANE"},
        {"jo", NameFault::None, "JO"},
        {"jane________", NameFault::None, "JANE"},  // guide underscores dropped one by one
        {"ab_", NameFault::None, "AB"},
        {"abcdefghijkl", NameFault::None, "ABCDEFGHIJKL"},
        {"abcdefghijkl_", NameFault::None, "ABCDEFGHIJKL"},  // 13 before the underscore goes
        {"", NameFault::TooShort, ""},
        {"j", NameFault::TooShort, ""},
        {"j_", NameFault::TooShort, ""},  // the length test comes before each drop
        {"___", NameFault::TooShort, ""},
        {"abcdefghijklm", NameFault::TooLong, ""},
        {"jo ann", NameFault::NotLetters, ""},
        {"o'neil", NameFault::NotLetters, ""},
        {"ja_ne", NameFault::NotLetters, ""},  // an underscore inside stays
        {"bob7", NameFault::NotLetters, ""},
        {"@[`{", NameFault::NotLetters, ""},  // the neighbours of A-Z and a-z
        {"\xc4\x96", NameFault::NotLetters, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(check_name(c.line), (NameCheck{c.fault, c.name}));
    }
}

}  // namespace
}  // namespace clv
