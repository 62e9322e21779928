// SPDX-License-Identifier: MIT
// Option a and option c in a lab: each key at "Insert next disk" reads the
// register of the next class directory of the lab, until all have been read;
// then a key only beeps and Esc goes back. Each class's part of the report is
// named, the printed report is dated, and option c deletes in the register
// read last.
#include <filesystem>

#include "classdir/lab.h"
#include "machine/disk.h"
#include "machine/keys.h"
#include "tests/command/quorb_fixture.h"

namespace quorb_test {
namespace {

namespace fs = std::filesystem;

std::string padded(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string line;
    for (const auto& [col, text] : parts) line += std::string(col - 1 - line.size(), ' ') + text;
    return line;
}

std::string result_line(int exercise, int speed, int errors) {
    return padded({{5, "Exercise " + std::to_string(exercise)},
                   {35, " " + std::to_string(speed) + " "},
                   {45, " " + std::to_string(errors) + " "}});
}

std::string trimmed(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string class_line(const std::string& name) {
    return "Class directory " + name + " of the lab";
}

// This class (ANNA) and classes 2 (DORA) and 3 (EMIL) beside it, in a lab whose
// LAB file names 2, this class and 3 in that order.
struct LabClass : Quorb {
    SimMachine others;
    fs::path two = others.dir() / "2", three = others.dir() / "3";
    LabClass() {
        add_student(1, "ANNA");
        students[0].slots[0] = {9, 18, 3};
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
    std::string own() const { return class_name(sim.dir()); }
    StudentTable register_of(const fs::path& dir) {
        Disk d(dir);
        return read_progress(d);
    }
};

// The printed lines that begin with a student's name.
std::vector<std::string> printed_names(const SimMachine& sim) {
    std::vector<std::string> names;
    for (const std::string& line : sim.printed()) {
        if (!line.empty() && line[0] != ' ' && line.rfind("Student", 0) != 0 &&
            line.rfind("Class", 0) != 0)
            names.push_back(line);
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
    // Back at the option screen the register read last, class 2's, is held.
    EXPECT_TRUE(p.shows(11, 4, "DORA"));
    EXPECT_TRUE(p.shows(9, 27, "(class directory 2 of the lab)"));
    EXPECT_FALSE(p.has("ANNA"));

    // A second check goes on from the class held: 2, then this class, then 3.
    LabClass again;
    again.pass_gate();
    again.sim.type("ayyyy");
    again.sim.type("xx");
    again.sim.key(keys::esc);
    again.sim.type("ayyyy");
    again.sim.type("xx");
    again.sim.key(keys::esc);
    again.run();
    EXPECT_EQ(printed_names(again.sim),
              (std::vector<std::string>{"ANNA", "EMIL", "DORA", "DORA", "ANNA", "EMIL"}));
}

TEST(QuorbLab, TheScreenReportNamesTheClassOfEachPart) {
    // This class's part, one student or all.
    for (const char* keys : {"ayyyn", "ayynanna\rn"}) {
        LabClass s;
        s.pass_gate();
        s.sim.type(keys);
        s.run();
        EXPECT_EQ(s.row(3), class_line(s.own())) << keys;
        EXPECT_EQ(s.row(4), "ANNA") << keys;
        EXPECT_EQ(s.row(5), trimmed(result_line(9, 18, 3))) << keys;
        EXPECT_EQ(s.row(6), "") << keys;
        EXPECT_TRUE(s.shows(23, 2, "Press any key  ")) << keys;
    }

    // Class 3's part, on a page of its own under the heading; its second
    // student does not fit and starts the next page, which names the class again.
    LabClass s;
    StudentTable three{};
    for (int n = 0; n < 2; ++n) {
        three[n].name = n == 0 ? "EMIL" : "FRED";
        for (int k = 0; k < 10; ++k) three[n].slots[k] = {k + 1, 30 + k, n};
    }
    Disk d(s.three);
    write_progress(d, three);
    s.pass_gate();
    s.sim.type("ayyyn");
    s.sim.type(" x");  // after this class's listing; class 3
    std::vector<std::string> first_page;
    s.sim.type(" ");
    s.sim.on_read([&] {
        for (int r = 1; r <= 23; ++r) first_page.push_back(s.row(r));
    });
    s.run();
    ASSERT_EQ(first_page.size(), 23u);
    EXPECT_EQ(first_page[0], std::string(11, ' ') + " - - - - Progress Report Card - - - -");
    EXPECT_EQ(first_page[2], class_line("3"));
    EXPECT_EQ(first_page[3], "EMIL");
    EXPECT_EQ(first_page[13], trimmed(result_line(10, 39, 0)));
    EXPECT_EQ(first_page[15], "");  // FRED is not split over two pages
    EXPECT_EQ(first_page[22], " Press any key");
    EXPECT_TRUE(s.shows(1, 12, " - - - - Progress Report Card - - - -"));
    EXPECT_EQ(s.row(3), class_line("3"));
    EXPECT_EQ(s.row(4), "FRED");
    EXPECT_EQ(s.row(14), trimmed(result_line(10, 39, 1)));
}

TEST(QuorbLab, ThePrintedReportIsDatedAndNamesEachClass) {
    LabClass p;
    p.sim.set_date(2027, 11, 5);
    p.pass_gate();
    p.sim.type("ayyyy");
    p.sim.type("xx");
    p.sim.key(keys::esc);
    p.run();
    const std::vector<std::string> expected = {
        "",
        std::string(11, ' ') + " - - - -  Progress Report Card   - - - -",
        std::string(11, ' ') + "Printed on 2027-11-05",
        padded({{1, "Student Name"}, {15, "Exercise"}, {35, "Speed"}, {45, "Errors"}}),
        class_line(p.own()),
        "ANNA",
        result_line(9, 18, 3),
        "",
        class_line("3"),
        "EMIL",
        result_line(2, 22, 2),
        "",
        class_line("2"),
        "DORA",
        result_line(2, 22, 2),
        "",
    };
    EXPECT_EQ(p.sim.printed(), expected);

    // One student of this class, without a multiple disk check.
    LabClass one;
    one.pass_gate();
    one.sim.type("aynnanna\ry");
    one.run();
    ASSERT_EQ(one.sim.printed().size(), 8u);
    EXPECT_EQ(one.sim.printed()[2], std::string(11, ' ') + "Printed on 2026-03-02");
    EXPECT_EQ(one.sim.printed()[4], class_line(one.own()));
    EXPECT_EQ(one.sim.printed()[5], "ANNA");
}

TEST(QuorbLab, OptionCDeletesInTheRegisterReadLast) {
    // The check stops at class 3: option c shows and deletes in class 3's register.
    LabClass c;
    c.pass_gate();
    c.sim.type("ayyyy");
    c.sim.type("x");
    c.sim.key(keys::esc);  // the check ends with class 3's register held
    c.sim.key(keys::esc);  // the command menu
    c.sim.type("c");
    std::vector<std::string> before;
    c.sim.type("y");
    c.sim.on_read([&] { before = {c.at(8, 30, 30), c.at(10, 4, 4)}; });
    c.sim.type("emil\ry");
    c.run();
    EXPECT_EQ(before, (std::vector<std::string>{"(class directory 3 of the lab)", "EMIL"}));
    EXPECT_EQ(c.register_of(c.three)[0].name, "");
    EXPECT_EQ(c.register_of(c.two)[0].name, "DORA");
    EXPECT_EQ(c.saved_register()[0].name, "ANNA");
    EXPECT_FALSE(c.has("EMIL"));

    // This class's own name is not in the register held: nothing is deleted.
    LabClass own;
    own.pass_gate();
    own.sim.type("ayyyy");
    own.sim.type("x");
    own.sim.key(keys::esc);
    own.sim.key(keys::esc);
    own.sim.type("cyanna\ry");
    own.run();
    EXPECT_TRUE(own.shows(10, 4, "EMIL"));
    EXPECT_EQ(own.saved_register()[0].name, "ANNA");
    EXPECT_EQ(own.register_of(own.three)[0].name, "EMIL");

    // Without a check, option c deletes in this class's register.
    LabClass here;
    here.pass_gate();
    here.sim.type("c");
    const std::string named = "(class directory " + here.own() + " of the lab)";
    std::string shown;
    here.sim.type("y");
    here.sim.on_read([&] { shown = here.at(8, 30, named.size()); });
    here.sim.type("anna\ry");
    here.run();
    EXPECT_EQ(shown, named);
    EXPECT_EQ(here.saved_register()[0].name, "");
    EXPECT_EQ(here.register_of(here.three)[0].name, "EMIL");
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
