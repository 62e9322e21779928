// SPDX-License-Identifier: MIT
// Rounding to a whole number, halves away from zero, without the maths
// library: the suite needs nothing else from it, and a program that does not
// load it keeps its pages out of every run's memory.
#pragma once

#include <cstdint>

namespace clv {

inline double round_half_away(double x) {
    // From 2^52 on every double is whole already (and NaN stays NaN).
    constexpr double whole_from = 4503599627370496.0;
    if (!(x > -whole_from && x < whole_from)) return x;
    auto whole = static_cast<std::int64_t>(x);         // toward zero
    double fraction = x - static_cast<double>(whole);  // exact below 2^52
    if (fraction >= 0.5) {
        ++whole;
    } else if (fraction <= -0.5) {
        --whole;
    }
    return static_cast<double>(whole);
}

}  // namespace clv
