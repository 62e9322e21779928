// A class directory installed from data/ and a simulated machine for the tests
// of EXAMS, with short helpers for its keys, rows and files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/suite.h"
#include "common/settings.h"
#include "common/sim/sim_machine.h"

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

struct Exams {
    ProgramRegistry registry = suite_registry();
    SimMachine sim{registry};

    Exams() { sim.install_data(); }

    RunOutcome run() { return run_program(sim, "exams"); }
    // Type `keys` (each on demand) and run.
    RunOutcome run(std::string_view keys) {
        sim.type(keys);
        return run();
    }

    void key(const Key& k) { sim.key(k); }
    void type(std::string_view text) { sim.type(text); }

    std::string row(int r) { return row_trimmed(sim.screen(), r); }
    std::string at(int r, int c, int len) { return sim.screen().text(r, c, len); }
    bool has(std::string_view text) { return screen_has(sim.screen(), text); }
    std::vector<std::string> lines(std::string_view file) { return crlf_lines(sim.file(file)); }

    int count_sounds(SoundEvent::Kind kind) const {
        int n = 0;
        for (const SoundEvent& e : sim.sounds()) n += e.kind == kind ? 1 : 0;
        return n;
    }
    std::vector<std::string> tunes() const {
        std::vector<std::string> out;
        for (const SoundEvent& e : sim.sounds()) {
            if (e.kind == SoundEvent::Kind::Tune) out.push_back(e.text);
        }
        return out;
    }
};

}  // namespace exams_test
