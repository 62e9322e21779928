// SPDX-License-Identifier: MIT
// The rule for a name typed into a guide line of underscores, shared by the
// sign-in's name entry and the instructor's name and password prompt:
//
//   check_name(line) -> NameCheck { fault, name }
//
//   1. While the line holds more than one character and ends in '_', that one
//      underscore (a guide underscore never typed over) is dropped.
//   2. One character or none left: NameFault::TooShort.
//   3. More than max_name_letters (12): NameFault::TooLong.
//   4. Any character outside A-Z and a-z: NameFault::NotLetters.
//   5. Otherwise NameFault::None and `name` holds the letters in capitals.
//
// The one-character test comes before each underscore is dropped, so "a_" is too
// short while "ab_" is "AB". `name` is empty unless the fault is None.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace clv {

inline constexpr std::size_t max_name_letters = 12;

enum class NameFault { None, TooShort, TooLong, NotLetters };

struct NameCheck {
    NameFault fault = NameFault::None;
    std::string name;  // capitals; empty unless fault is None
    bool operator==(const NameCheck&) const = default;
};

NameCheck check_name(std::string_view line);

}  // namespace clv
