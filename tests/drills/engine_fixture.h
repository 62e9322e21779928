// SPDX-License-Identifier: MIT
// A simulated machine and a DRILLS state set up for the exercise engine's
// tests: key tables, titles, a signed-in student and lessons built from lines.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classdir/progress.h"
#include "classdir/settings.h"
#include "drills/recovery.h"
#include "drills/stages.h"
#include "drills/state.h"
#include "machine/keys.h"
#include "sim/sim_machine.h"
#include "tests/support/suite_sim.h"

namespace engine_test {

using namespace clv;
using namespace clv::drills;

// 24 lesson lines: the given ones first, the rest empty.
inline std::array<std::string, 25> lesson(std::vector<std::string> first) {
    std::array<std::string, 25> lines{};
    for (std::size_t i = 0; i < first.size() && i < 24; ++i) lines[i + 1] = first[i];
    return lines;
}

// 24 lines whose progress-check lines 17-24 are `scored` and the practice lines empty.
inline std::array<std::string, 25> scored_lesson(const std::string& scored) {
    std::array<std::string, 25> lines{};
    for (int n = 17; n <= 24; ++n) lines[n] = scored;
    return lines;
}

// A file of `count` lines "line 1", "line 2", ... ended CR LF.
inline std::string numbered_file(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += "line " + std::to_string(n) + "\r\n";
    return text;
}

// Keys with times: a cursor in virtual time that scripts lines as they are typed.
class Script {
  public:
    explicit Script(SimMachine& sim, std::int64_t start_ms = 1000) : m_sim(sim), m_ms(start_ms) {}

    // One key now, then `after_ms` later is the next key's time.
    Script& key(const Key& key, std::int64_t after_ms = 1000) {
        m_sim.key(key, m_ms);
        m_ms += after_ms;
        return *this;
    }
    // `text` one key a second apart.
    Script& text(std::string_view text) {
        for (char c : text) key(Key(1, c));
        return *this;
    }
    // A whole line typed so that its Enter comes `seconds` after its first key.
    Script& line(std::string_view text, int seconds) {
        const std::int64_t first = m_ms;
        const std::int64_t n = static_cast<std::int64_t>(text.size());
        for (std::int64_t i = 0; i < n; ++i) m_sim.key(Key(1, text[i]), first + i * 10);
        m_sim.key(keys::enter, first + seconds * 1000);
        m_ms = first + seconds * 1000 + 1000;
        return *this;
    }
    // Let time pass before the next key (over a pause, say).
    Script& wait(std::int64_t ms) {
        m_ms += ms;
        return *this;
    }
    // `count` lines skipped with Enter.
    Script& enters(int count) {
        for (int i = 0; i < count; ++i) key(keys::enter);
        return *this;
    }
    std::int64_t now_ms() const { return m_ms; }

  private:
    SimMachine& m_sim;
    std::int64_t m_ms;
};

// The suite on the simulated machine, with a DRILLS state as the hub leaves it
// for an exercise: key tables, titles, a signed-in student.
struct Engine : test::SuiteSim {
    DrillsState s;

    Engine() : s(sim.machine()) {
        set_key_tables(s);
        for (int n = 1; n <= 49; ++n)
            s.exercise_titles[n] = n == 49 ? "User exam" : "Exercise " + std::to_string(n);
        for (int n = 1; n <= 8; ++n) s.topic_titles[n] = "Topic " + std::to_string(n);
        s.settings.drill_delay = 2000;
        s.current_student = 1;
        s.students[0].name = "JANE";
        s.exercise_number = 9;
        s.target_speed = 20;
    }

    // REPORT.STU as the table in memory: the register as read at start-up, which
    // recording merges its result into.
    void register_on_disk() { sim.put_file("REPORT.STU", format_progress(s.students)); }
};

// Opening key, 16 practice lines skipped, then 256 wrong keys at the first
// progress-check line of a lesson whose scored lines are "a": one more error
// than the records hold.
inline void script_too_many_errors(Engine& e) {
    e.s.settings.auto_correct_on = 0;
    e.s.exercise_lines = scored_lesson("a");
    e.sim.type("s");
    for (int n = 1; n <= 16; ++n) e.sim.key(keys::enter);
    e.sim.type(std::string(256, 'x'));
}

// Run a stage until it returns or waits for input that never comes.
template <typename F>
std::optional<Stage> run_until_waiting(F&& f) {
    return test::until_waiting(std::forward<F>(f));
}

}  // namespace engine_test
