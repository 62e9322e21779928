// SPDX-License-Identifier: MIT
// TITLE and HELLO on the simulated machine: the suite's registry with a stand-in
// for every program they start that this build lacks, and a class directory
// holding only CONTROLS.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classdir/settings.h"
#include "tests/support/suite_sim.h"

namespace title_test {

using namespace clv;
using namespace clv::test;

// The suite without `leave_out`, and with stand-ins for the programs HELLO and
// TITLE start (KEYTOUR, started only from outside the suite, has no file name).
inline ProgramRegistry title_registry(std::string_view leave_out = {}) {
    const ProgramRegistry whole = suite();
    ProgramRegistry r;
    for (const ProgramRegistry::Entry& e : whole.entries()) {
        if (e.short_name != leave_out) r.add(e.short_name, e.file_name, e.make);
    }
    std::vector<std::pair<std::string, std::string>> started;
    for (const auto& p :
         std::vector<std::pair<std::string, std::string>>{{"keytour", ""},
                                                          {"lettrix", "LETTRIX.BIN"},
                                                          {"numeric", "NUMERIC.BIN"},
                                                          {"drills", "DRILLS.EXE"},
                                                          {"zinger", "ZINGER.EXE"}}) {
        if (p.first != leave_out && !r.by_name(p.first)) started.push_back(p);
    }
    return with_stand_ins(std::move(r), started);
}

struct Suite : SuiteSim {
    explicit Suite(std::string_view leave_out = {}) : SuiteSim(title_registry(leave_out)) {}

    Settings settings;
    bool write_controls = true;

    RunOutcome run(std::string_view program) {
        if (write_controls) put_file("CONTROLS", format_settings(settings));
        return SuiteSim::run(program);
    }

    // Tunes played with exactly this text.
    std::vector<SoundEvent> tunes(std::string_view text) const {
        std::vector<SoundEvent> found;
        for (const SoundEvent& e : sounds(SoundEvent::Kind::Tune)) {
            if (e.text == text) found.push_back(e);
        }
        return found;
    }
};

}  // namespace title_test
