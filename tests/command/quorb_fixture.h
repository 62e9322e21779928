// SPDX-License-Identifier: MIT
// A class directory and a simulated machine for QUORB's tests: settings,
// register and exercise titles written from values the test sets, and the keys
// that pass the gate.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "classdir/password.h"
#include "classdir/progress.h"
#include "classdir/settings.h"
#include "command/quorb.h"
#include "machine/failure.h"
#include "machine/keys.h"
#include "sim/sim_machine.h"
#include "tests/support/suite_sim.h"

namespace quorb_test {

using namespace clv;

// The simulated machine's password hasher, for checks of what QUORB saved.
inline PasswordHasher& test_hasher() {
    static SodiumHasher hasher(linked_sodium, HashCost::Minimum);
    return hasher;
}

// One hash of the class's password, shared by every test.
inline const std::string& classroom_hash() {
    static const std::string hash = [] {
        Settings s;
        set_password(test_hasher(), s, "CLAVITOR");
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

struct Quorb : clv::test::SuiteSim {
    Settings settings;
    StudentTable students{};

    // QUORB with stand-ins for DRILLS and, when asked, EXAMS (without it, starting
    // "EXAMS.EXE" is the missing-program failure).
    explicit Quorb(bool with_exams = false) : SuiteSim(make_registry(with_exams)) {
        settings.message1 = "Welcome to room 12";
        settings.message2 = "Quiz on Friday";
        settings.password_scrambled = classroom_hash();
    }

    static ProgramRegistry make_registry(bool with_exams) {
        ProgramRegistry r;
        quorb::register_program(r);
        std::vector<std::pair<std::string, std::string>> others = {{"drills", "DRILLS.EXE"}};
        if (with_exams) others.emplace_back("exams", "EXAMS.EXE");
        return clv::test::with_stand_ins(std::move(r), others);
    }

    void add_student(int entry, std::string name) { students[entry - 1].name = std::move(name); }

    void write_files() {
        put_file("CONTROLS", format_settings(settings));
        put_file("REPORT.STU", format_progress(students));
        put_file("SUBMENU", sub_menu_file());
    }

    // Write the class files and run QUORB until it waits, switches or ends.
    using SuiteSim::run;
    RunOutcome run() {
        write_files();
        return run("quorb");
    }

    // The keys that pass the gate with the class's password.
    void pass_gate() { sim.type("clavitor\r"); }

    Settings saved_settings() { return parse_settings(file("CONTROLS")); }
    StudentTable saved_register() { return parse_progress(file("REPORT.STU")); }

    std::string at(int r, int c, std::size_t len) {
        return sim.screen().text(r, c, static_cast<int>(len));
    }
    // Whether `text` stands at row, col; when it does not, the message gives
    // what stands there and the whole row as it is on the screen.
    ::testing::AssertionResult shows(int r, int c, std::string_view text) {
        const std::string seen = at(r, c, text.size());
        if (seen == text) {
            return ::testing::AssertionSuccess()
                   << "row " << r << ", column " << c << " shows \"" << text << "\"";
        }
        return ::testing::AssertionFailure()
               << "row " << r << ", column " << c << ": expected \"" << text << "\", got \"" << seen
               << "\"\n  row " << r << " reads |" << sim.screen().text(r, 1, 80) << "|";
    }
    int beeps() const { return count_sounds(SoundEvent::Kind::Beep); }
};

// Through the gate, `keys` typed at the menu and the option, then Esc at the
// menu: the settings as saved.
inline Settings saved_after(Quorb& q, std::string_view keys) {
    q.pass_gate();
    q.sim.type(keys);
    q.sim.key(clv::keys::esc);
    EXPECT_EQ(q.run().how, RunOutcome::How::Switched);
    return q.saved_settings();
}

}  // namespace quorb_test
