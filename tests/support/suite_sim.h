// SPDX-License-Identifier: MIT
// The one simulated-machine fixture every program's tests use: the suite's
// programs on a SimMachine with a temporary class directory.
//
//   clv::test::SuiteSim t;                    // the whole suite's registry
//   clv::test::SuiteSim t(my_registry);       // or one the test builds
//   t.put_file("CONTROLS", format_settings(settings));   // or t.install_data()
//   t.type("  y");                            // keys typed when the program asks
//   t.key(keys::esc, 2000);                   // a key arriving at 2 s virtual time
//   RunOutcome out = t.run("drills");         // until it ends, switches or waits
//   EXPECT_TRUE(t.waiting()); EXPECT_EQ(t.switched_to(), "zinger");
//   EXPECT_EQ(t.row(10), "...");  t.at(r, c, len);  t.cell(r, c);  t.video(r, c);
//   t.has("text");  t.count_sounds(SoundEvent::Kind::Tune, "MB ...");  t.printed();
//   EXPECT_TRUE(returns([&] { some_routine(state); }));     // a routine on its own
//   std::optional<Stage> next = until_waiting([&] { return stage(state); });
//   EXPECT_TRUE(matches_golden(t.screen(), "drills/golden/title_screen.txt"));
//
// `registry` and `sim` are public, for tests that need the SimMachine itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/programs.h"
#include "machine/video.h"
#include "sim/sim_machine.h"
#include "tests/support/golden.h"

namespace clv::test {

// The whole suite's registry, as the clavitor executable builds it.
ProgramRegistry suite();

// A registry with a stand-in (never run: the fixture stops at a hand-over) for
// each (short name, file name) the registry lacks.
ProgramRegistry with_stand_ins(ProgramRegistry registry,
                               const std::vector<std::pair<std::string, std::string>>& programs);

// Run one routine until it returns (true) or waits for input that never comes
// (false).
template <typename F>
bool returns(F&& f) {
    try {
        f();
        return true;
    } catch (const OutOfInput&) {
        return false;
    }
}

// Run one routine for its result; empty when it waits for input that never comes.
template <typename F>
auto until_waiting(F&& f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (const OutOfInput&) {
        return std::nullopt;
    }
}

class SuiteSim {
  public:
    SuiteSim() : SuiteSim(suite()) {}
    explicit SuiteSim(ProgramRegistry programs) : registry(std::move(programs)), sim(registry) {}
    SuiteSim(const SuiteSim&) = delete;
    SuiteSim& operator=(const SuiteSim&) = delete;

    ProgramRegistry registry;  // declared before sim: the machine keeps a reference
    SimMachine sim;

    Machine& machine() { return sim.machine(); }

    // The class directory.
    void put_file(std::string_view name, std::string_view bytes) { sim.put_file(name, bytes); }
    std::string file(std::string_view name) const { return sim.file(name); }
    bool has_file(std::string_view name) const { return sim.has_file(name); }
    void install_data() { sim.install_data(); }

    // Keys: without a time, typed when the program next waits with nothing
    // pending; with one, arriving at that virtual time (a flush can drop it).
    void type(std::string_view text) { sim.type(text); }
    void type(std::string_view text, std::int64_t at_ms, std::int64_t gap_ms = 0) {
        sim.type(text, at_ms, gap_ms);
    }
    void key(const Key& key, std::optional<std::int64_t> at_ms = std::nullopt) {
        sim.key(key, at_ms);
    }

    // Run a program of the registry by short name until it ends, starts another
    // program (not followed) or waits for input that never comes.
    RunOutcome run(std::string_view program);
    const RunOutcome& outcome() const { return m_outcome; }
    bool waiting() const { return m_outcome.how == RunOutcome::How::WaitingForInput; }
    bool ended() const { return m_outcome.how == RunOutcome::How::Ended; }
    // The program handed over to, or empty.
    std::string switched_to() const;

    // The screen.
    const Screen& screen() { return sim.screen(); }
    // Row `r` with trailing blanks removed (CP437).
    std::string row(int r) { return row_trimmed(sim.screen(), r); }
    std::string at(int r, int c, int len) { return sim.screen().text(r, c, len); }
    const Cell& cell(int r, int c) { return sim.screen().cell(r, c); }
    // The video of one cell; empty for colours no video names.
    std::optional<Video> video(int r, int c) { return video_of(sim.screen().cell(r, c)); }
    bool has(std::string_view text) { return screen_has(sim.screen(), text); }
    std::optional<std::pair<int, int>> find(std::string_view text) {
        return find_text(sim.screen(), text);
    }
    std::string dump() { return sim.screen().dump(); }

    // Sounds, in the order asked for.
    const std::vector<SoundEvent>& sounds() const { return sim.sounds(); }
    std::vector<SoundEvent> sounds(SoundEvent::Kind kind) const;
    // How many of a kind, and for tunes with this exact text when it is given.
    int count_sounds(SoundEvent::Kind kind, std::string_view text = {}) const;
    int tones_of(double freq_hz) const;

    // The printer.
    const std::vector<std::string>& printed() const { return sim.printed(); }
    std::size_t print_runs() const { return sim.print_runs(); }

    std::int64_t time_ms() const { return sim.time_ms(); }

  private:
    RunOutcome m_outcome;
};

}  // namespace clv::test
