// SPDX-License-Identifier: MIT
// What the lab's tests share: a register with no free entry.
#pragma once

#include <cstddef>
#include <string>

#include "classdir/progress.h"

namespace clv::lab_test {

// Fifteen students, AA to OO: a class with no room.
inline StudentTable full_register() {
    StudentTable t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i].name = std::string(2, static_cast<char>('A' + i));
    return t;
}

}  // namespace clv::lab_test
