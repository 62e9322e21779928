// SPDX-License-Identifier: MIT
// A small class directory and a simulated machine for the tests of the DRILLS
// hub: settings, register and menus written from values the test sets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "classdir/progress.h"
#include "classdir/settings.h"
#include "drills/drills.h"
#include "drills/stages.h"
#include "drills/state.h"
#include "sim/sim_machine.h"
#include "tests/support/suite_sim.h"

namespace hub_test {

using namespace clv;
using namespace clv::drills;

// Topic titles "Topic 1" ... and exercise titles "Exercise 1" ..., the last "User exam".
inline std::string main_menu_file() {
    std::string text;
    for (int n = 1; n <= 8; ++n) text += "Topic " + std::to_string(n) + "\r\n";
    return text;
}

inline std::string sub_menu_file() {
    std::string text;
    for (int n = 1; n <= 48; ++n) text += "Exercise " + std::to_string(n) + "\r\n";
    return text + "User exam\r\n";
}

// The suite on the simulated machine, with DRILLS' class files written from
// values the test sets.
struct Hub : test::SuiteSim {
    Settings settings;
    StudentTable students{};

    Hub() : Hub(test::suite()) {}
    explicit Hub(ProgramRegistry programs) : SuiteSim(std::move(programs)) {
        settings.message1 = "Welcome to room 12";
        settings.message2 = "Quiz on Friday";
    }

    // DRILLS alone, without the programs it starts.
    static ProgramRegistry drills_only() {
        ProgramRegistry r;
        register_program(r);
        return r;
    }

    void add_student(int entry, std::string name) { students[entry - 1].name = std::move(name); }

    void write_files() {
        sim.put_file("CONTROLS", format_settings(settings));
        sim.put_file("REPORT.STU", format_progress(students));
        sim.put_file("MAINMENU", main_menu_file());
        sim.put_file("SUBMENU", sub_menu_file());
    }

    // Write the class files and run DRILLS until it waits, switches or ends.
    RunOutcome run() {
        write_files();
        return SuiteSim::run("drills");
    }

    // A state with the files read, for calling one stage directly.
    DrillsState loaded_state() {
        write_files();
        DrillsState s(sim.machine());
        s.settings = settings;
        s.students = students;
        for (int n = 1; n <= 49; ++n) {
            s.exercise_titles[n] = n == 49 ? "User exam" : "Exercise " + std::to_string(n);
        }
        for (int n = 1; n <= 8; ++n) s.topic_titles[n] = "Topic " + std::to_string(n);
        return s;
    }
};

// Keys that take DRILLS from the bulletin board through the options screen to
// the first question of the sign-in.
inline void to_sign_in(SimMachine& sim) { sim.type("  "); }

using test::returns;

}  // namespace hub_test
