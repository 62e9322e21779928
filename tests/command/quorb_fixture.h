// A class directory and a simulated machine for QUORB's tests: settings,
// register and exercise titles written from values the test sets, and the keys
// that pass the gate.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "command/quorb.h"
#include "common/failure.h"
#include "common/progress.h"
#include "common/settings.h"
#include "common/sim/sim_machine.h"

namespace quorb_test {

using namespace clv;

// One hash of the class's password, shared by every test (hashing is slow on purpose).
inline const std::string& classroom_hash() {
    static const std::string hash = [] {
        Settings s;
        set_password(s, "CLAVITOR");
        return s.password_scrambled;
    }();
    return hash;
}

// Exercise titles "Exercise 1" ... "Exercise 48", the last "User exam".
inline std::string sub_menu_file() {
    std::string text;
    for (int n = 1; n <= 48; ++n) text += "Exercise " + std::to_string(n) + "\r\n";
    return text + "User exam\r\n";
}

inline std::unique_ptr<Program> no_program(Machine&) { return nullptr; }

struct Quorb {
    ProgramRegistry registry;
    SimMachine sim;
    Settings settings;
    StudentTable students{};

    explicit Quorb(bool with_exams = false) : registry(make_registry(with_exams)), sim(registry) {
        settings.message1 = "Welcome to room 12";
        settings.message2 = "Quiz on Friday";
        settings.password_scrambled = classroom_hash();
    }

    static ProgramRegistry make_registry(bool with_exams) {
        ProgramRegistry r;
        quorb::register_program(r);
        r.add("drills", "DRILLS.EXE", no_program);
        if (with_exams) r.add("exams", "EXAMS.EXE", no_program);
        return r;
    }

    void add_student(int entry, std::string name) { students[entry - 1].name = std::move(name); }

    void write_files() {
        sim.put_file("CONTROLS", format_settings(settings));
        sim.put_file("REPORT.STU", format_progress(students));
        sim.put_file("SUBMENU", sub_menu_file());
    }

    // Write the class files and run QUORB until it waits, switches or ends.
    RunOutcome run() {
        write_files();
        return run_program(sim, "quorb");
    }

    // The keys that pass the gate with the class's password.
    void pass_gate() { sim.type("clavitor\r"); }

    Settings saved_settings() { return parse_settings(sim.file("CONTROLS")); }
    StudentTable saved_register() { return parse_progress(sim.file("REPORT.STU")); }

    const Screen& screen() { return sim.screen(); }
    std::string row(int r) { return row_trimmed(sim.screen(), r); }
    std::string at(int r, int c, std::size_t len) {
        return sim.screen().text(r, c, static_cast<int>(len));
    }
    // Whether `text` stands at row, col.
    bool shows(int r, int c, std::string_view text) { return at(r, c, text.size()) == text; }
    bool has(std::string_view text) { return screen_has(sim.screen(), text); }
    int beeps() const {
        int n = 0;
        for (const SoundEvent& e : sim.sounds()) n += e.kind == SoundEvent::Kind::Beep;
        return n;
    }
};

}  // namespace quorb_test
