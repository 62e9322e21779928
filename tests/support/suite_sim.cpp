// SPDX-License-Identifier: MIT
// The simulated-machine fixture of the program tests.
#include "tests/support/suite_sim.h"

#include <memory>

#include "app/suite.h"

namespace clv::test {

// Runs one program on the simulated machine and answers questions about the run afterwards.
// SuiteSim::run keeps the outcome, which switched_to reads, so a run must come first; the sound
// queries scan the machine's own list again at each call.
ProgramRegistry suite() { return suite_registry(); }

ProgramRegistry with_stand_ins(ProgramRegistry registry,
                               const std::vector<std::pair<std::string, std::string>>& programs) {
    for (const auto& [short_name, file_name] : programs) {
        // A match on either name is enough to keep the existing entry.
        if (registry.by_name(short_name) || registry.by_file(file_name)) continue;
        registry.add(short_name, file_name, [](Machine&) { return std::unique_ptr<Program>(); });
    }
    return registry;
}

RunOutcome SuiteSim::run(std::string_view program) {
    m_outcome = run_program(sim, program);
    return m_outcome;
}

std::string SuiteSim::switched_to() const {
    return m_outcome.how == RunOutcome::How::Switched ? m_outcome.next : std::string();
}

std::vector<SoundEvent> SuiteSim::sounds(SoundEvent::Kind kind) const {
    std::vector<SoundEvent> out;
    for (const SoundEvent& e : sim.sounds())
        if (e.kind == kind) out.push_back(e);
    return out;
}

int SuiteSim::count_sounds(SoundEvent::Kind kind, std::string_view text) const {
    int n = 0;
    for (const SoundEvent& e : sim.sounds()) {
        // An empty text matches every event of the kind.
        if (e.kind == kind && (text.empty() || e.text == text)) ++n;
    }
    return n;
}

int SuiteSim::tones_of(double freq_hz) const {
    int n = 0;
    // The frequencies are compared exactly, so a test must pass the same double the program
    // computes, not a rounded one.
    for (const SoundEvent& e : sim.sounds())
        if (e.kind == SoundEvent::Kind::Tone && e.freq_hz == freq_hz) ++n;
    return n;
}

}  // namespace clv::test
