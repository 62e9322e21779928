// SPDX-License-Identifier: MIT
// The multiple disk check in a lab: each key at "Insert next disk" lists the
// register of the next class directory of the lab, until all have been listed;
// then a key only beeps and Esc goes back.
#include <filesystem>

#include "classdir/lab.h"
#include "machine/disk.h"
#include "machine/keys.h"
#include "tests/command/quorb_fixture.h"

namespace quorb_test {
namespace {

namespace fs = std::filesystem;

// This class (ANNA) and classes 2 (DORA) and 3 (EMIL) beside it, in a lab whose
// LAB file names 2, this class and 3 in that order.
struct LabClass : Quorb {
    SimMachine others;
    LabClass() {
        add_student(1, "ANNA");
        students[0].slots[0] = {9, 18, 3};
        const fs::path two = others.dir() / "2", three = others.dir() / "3";
        const std::string lab =
            two.string() + "\n" + sim.dir().string() + "\n" + three.string() + "\n";
        for (const auto& [dir, name] : {std::pair{two, "DORA"}, std::pair{three, "EMIL"}}) {
            fs::create_directories(dir);
            StudentTable t{};
            t[0].name = name;
            t[0].slots[0] = {2, 22, 2};
            Disk d(dir);
            write_progress(d, t);
            d.write(lab_file, lab);
        }
        sim.put_file(lab_file, lab);
    }
};

std::vector<std::string> printed_names(const SimMachine& sim) {
    std::vector<std::string> names;
    for (const std::string& line : sim.printed()) {
        if (!line.empty() && line[0] != ' ' && line.rfind("Student", 0) != 0) names.push_back(line);
    }
    return names;
}

TEST(QuorbLab, MultipleDiskCheckListsEveryClassOfTheLabInTurn) {
    // Printed: this class, then the round from here: 3, then 2; the fourth key
    // beeps, as does the fifth; Esc ends the check.
    LabClass p;
    p.pass_gate();
    p.sim.type("ayyyy");  // option a: report, multiple disks, all students, hard copy
    p.sim.type("xx");     // classes 3 and 2
    const int before = p.beeps();
    p.sim.type("xx");
    p.sim.key(keys::esc);
    p.run();
    EXPECT_EQ(printed_names(p.sim), (std::vector<std::string>{"ANNA", "EMIL", "DORA"}));
    EXPECT_EQ(p.sim.print_runs(), 1u);
    EXPECT_EQ(p.beeps() - before, 2);
    // Back at the option screen the class's own names are shown again.
    EXPECT_TRUE(p.shows(11, 4, "ANNA"));
    EXPECT_FALSE(p.has("DORA"));

    // On the screen, each class directory's listing follows the last.
    LabClass s;
    s.pass_gate();
    s.sim.type("ayyyn");
    s.sim.type(" x");  // after this class's listing; class 3
    s.run();
    EXPECT_TRUE(s.shows(20, 1, "EMIL"));
    EXPECT_TRUE(s.shows(23, 2, "Press any key  "));
}

TEST(QuorbLab, OutsideALabTheKeyReadsTheSameRegisterAgain) {
    Quorb q;
    q.add_student(1, "ANNA");
    q.pass_gate();
    q.sim.type("ayyyy");
    q.sim.type("xxx");
    q.sim.key(keys::esc);
    q.run();
    EXPECT_EQ(printed_names(q.sim), (std::vector<std::string>{"ANNA", "ANNA", "ANNA", "ANNA"}));
}

}  // namespace
}  // namespace quorb_test
