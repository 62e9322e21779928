// SPDX-License-Identifier: MIT
// EXAMS on the suite's simulated-machine fixture, in a class directory installed
// from data/, with short helpers for its keys and files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "classdir/settings.h"
#include "tests/support/suite_sim.h"

namespace exams_test {

using namespace clv;

// Keys from the title screen to the chosen kind's submenu.
inline constexpr std::string_view to_exams = " e";
inline constexpr std::string_view to_words = " w";

// `count` lines "<stem> 1", "<stem> 2", ... ended CR LF.
inline std::string numbered_lines(std::string_view stem, int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += std::string(stem) + " " + std::to_string(n) + "\r\n";
    return text;
}

// The lines of a file ended CR LF (a missing last line end is a fault here).
inline std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            ADD_FAILURE() << "file does not end in CR LF";
            break;
        }
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

struct Exams : clv::test::SuiteSim {
    Exams() { install_data(); }

    RunOutcome run() { return SuiteSim::run("exams"); }
    // Type `keys` (each on demand) and run.
    RunOutcome run(std::string_view keys) {
        type(keys);
        return run();
    }

    std::vector<std::string> lines(std::string_view name) { return crlf_lines(file(name)); }
    // The tune strings played, in order.
    std::vector<std::string> tunes() const {
        std::vector<std::string> out;
        for (const SoundEvent& e : sounds(SoundEvent::Kind::Tune)) out.push_back(e.text);
        return out;
    }
};

}  // namespace exams_test
