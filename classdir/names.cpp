// SPDX-License-Identifier: MIT
// The rule for a typed name.
#include "classdir/names.h"

namespace clv {

// Trims, measures and then scans the line, so the first rule broken decides the fault and later
// ones go untested.
NameCheck check_name(std::string_view line) {
    for (;;) {
        if (line.size() <= 1) return {NameFault::TooShort, {}};
        if (line.back() != '_') break;
        line.remove_suffix(1);
    }
    // Measured after the trim, so twelve letters followed by guide underscores still pass.
    if (line.size() > max_name_letters) return {NameFault::TooLong, {}};
    std::string name;
    for (char c : line) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        if (!upper && !lower) return {NameFault::NotLetters, {}};
        name += lower ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return {NameFault::None, name};
}

}  // namespace clv
