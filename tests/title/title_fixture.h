// TITLE and HELLO on the simulated machine: the suite's registry with a stand-in
// for every program the menu names that this build lacks, a class directory
// holding only CONTROLS, and helpers for the sound log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/suite.h"
#include "common/settings.h"
#include "common/sim/sim_machine.h"

namespace title_test {

using namespace clv;

// Short names and file names of the programs HELLO and TITLE start (KEYTOUR,
// started only from outside the suite, has no file name).
struct Started {
    const char* short_name;
    const char* file_name;
};
inline constexpr Started started_programs[] = {
    {"keytour", ""},          {"lettrix", "LETTRIX.BIN"}, {"numeric", "NUMERIC.BIN"},
    {"drills", "DRILLS.EXE"}, {"zinger", "ZINGER.EXE"},
};

// The suite's registry; programs it lacks are stand-ins that are never run
// (the harness stops at the hand-over). `leave_out` stays missing.
inline ProgramRegistry registry_with_stand_ins(std::string_view leave_out = {}) {
    ProgramRegistry r = suite_registry();
    for (const Started& p : started_programs) {
        if (p.short_name == leave_out || r.by_name(p.short_name)) continue;
        r.add(p.short_name, p.file_name, [](Machine&) { return std::unique_ptr<Program>(); });
    }
    return r;
}

struct Suite {
    explicit Suite(std::string_view leave_out = {})
        : registry(registry_with_stand_ins(leave_out)), sim(registry) {}

    ProgramRegistry registry;
    SimMachine sim;
    Settings settings;
    bool write_controls = true;

    RunOutcome run(std::string_view program) {
        if (write_controls) sim.put_file("CONTROLS", format_settings(settings));
        return run_program(sim, program);
    }

    const Screen& screen() { return sim.screen(); }
    std::string row(int r) { return row_trimmed(sim.screen(), r); }
    std::string at(int r, int c, int len) { return sim.screen().text(r, c, len); }

    // Tunes played with exactly this text.
    std::vector<SoundEvent> tunes(std::string_view text) const {
        std::vector<SoundEvent> found;
        for (const SoundEvent& e : sim.sounds()) {
            if (e.kind == SoundEvent::Kind::Tune && e.text == text) found.push_back(e);
        }
        return found;
    }
    int count(SoundEvent::Kind kind) const {
        int n = 0;
        for (const SoundEvent& e : sim.sounds()) n += e.kind == kind;
        return n;
    }
};

}  // namespace title_test
