// SPDX-License-Identifier: MIT
// The keyboard lessons on the suite's simulated-machine fixture, with every
// screen the machine showed kept, so a test can see what a pause or a wait
// showed before the program moved on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classdir/settings.h"
#include "lessons/lessons.h"
#include "tests/support/suite_sim.h"

namespace lessons_test {

using namespace clv;

enum class Hello { Registered, Missing };

struct Lessons : clv::test::SuiteSim {
    Settings settings;
    bool write_settings = true;
    std::vector<Screen> shown;

    explicit Lessons(Hello hello = Hello::Registered) : SuiteSim(make_registry(hello)) {
        sim.on_present([this](const Screen& screen, std::int64_t) { shown.push_back(screen); });
        // A run ends once nothing happens for 13 s: past the longest pause a test
        // meets by default, short of the reminders, which tests reach with timed keys.
        sim.set_idle_cap_ms(13000);
    }

    // The whole suite, or the lessons alone (so starting HELLO fails with 53).
    static ProgramRegistry make_registry(Hello hello) {
        if (hello == Hello::Registered) return clv::test::suite();
        ProgramRegistry r;
        lessons::register_program(r);
        return r;
    }

    RunOutcome run(std::string_view program) {
        if (write_settings) put_file("CONTROLS", format_settings(settings));
        return SuiteSim::run(program);
    }

    // Whether some screen shown had every (row, trimmed text) pair at once; when
    // none had, the last screen's rows are shown beside the texts asked for.
    testing::AssertionResult ever_showed(
        const std::vector<std::pair<int, std::string>>& rows) const {
        for (const Screen& s : shown) {
            bool all = true;
            for (const auto& [r, text] : rows) all = all && row_trimmed(s, r) == text;
            if (all) return testing::AssertionSuccess();
        }
        testing::AssertionResult fail = testing::AssertionFailure();
        fail << "no screen of " << shown.size() << " showed them all; the last screen had";
        for (const auto& [r, text] : rows) {
            fail << "\n  row " << r << ": \"" << (shown.empty() ? "" : row_trimmed(shown.back(), r))
                 << "\" (wanted \"" << text << "\")";
        }
        return fail;
    }
    testing::AssertionResult ever_showed_text(std::string_view text) const {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (screen_has(shown[i], text))
                return testing::AssertionSuccess() << "screen " << i + 1 << " of " << shown.size()
                                                   << " showed \"" << text << "\"";
        }
        return testing::AssertionFailure()
               << "no screen of " << shown.size() << " showed \"" << text << "\"";
    }

    // Tunes played with this exact text.
    std::vector<SoundEvent> tunes(std::string_view text) const {
        std::vector<SoundEvent> found;
        for (const SoundEvent& e : sim.sounds()) {
            if (e.kind == SoundEvent::Kind::Tune && e.text == text) found.push_back(e);
        }
        return found;
    }
    std::size_t count(std::string_view tune) const { return tunes(tune).size(); }
};

}  // namespace lessons_test
