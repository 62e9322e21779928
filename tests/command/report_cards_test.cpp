// SPDX-License-Identifier: MIT
// Option a: report cards of one student or all, on the screen and the printer,
// the printer that is not ready, and the multiple disk check.
#include "machine/keys.h"
#include "tests/command/quorb_fixture.h"

namespace quorb_test {
namespace {

std::string padded(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string line;
    for (const auto& [col, text] : parts) line += std::string(col - 1 - line.size(), ' ') + text;
    return line;
}

struct Class : Quorb {
    Class() {
        add_student(1, "ANNA");
        students[0].slots[0] = {9, 18, 3};
        students[0].slots[1] = {0, 7, 7};    // empty
        students[0].slots[2] = {50, 20, 1};  // not an exercise
        students[0].slots[3] = {49, 31, 0};
        add_student(2, "BERT");  // no results
        add_student(3, "CARL");
        students[2].slots[0] = {1, 12, 10};
    }
    // Through the gate to option a's questions, answering them.
    void choose(std::string_view multiple, std::string_view all) {
        pass_gate();
        sim.type("ay");
        sim.type(multiple);
        sim.type(all);
    }
};

// A line as the screen shows it once trailing blanks are dropped.
std::string trimmed(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

const std::vector<std::string> anna_lines = {
    "ANNA",
    padded({{5, "Exercise 9"}, {35, " 18 "}, {45, " 3 "}}),
    padded({{5, "User exam"}, {35, " 31 "}, {45, " 0 "}}),
    "",
};

TEST(QuorbReport, OptionScreenShowsTheNamesGrid) {
    Class c;
    for (int n = 4; n <= 15; ++n)
        c.add_student(n, "S" + std::string(1, static_cast<char>('A' + n)));
    c.pass_gate();
    c.sim.type("a");
    c.run();
    EXPECT_TRUE(c.shows(5, 15, "Option a    Progress Report Card"));
    EXPECT_TRUE(c.shows(6, 27, "Esc for Command Module."));
    EXPECT_TRUE(c.shows(9, 4, "Current names on disk:"));
    EXPECT_TRUE(c.shows(11, 4, "ANNA"));
    EXPECT_TRUE(c.shows(11, 20, "BERT"));
    EXPECT_TRUE(c.shows(11, 65, "SF"));
    EXPECT_TRUE(c.shows(12, 4, "SG"));
    EXPECT_TRUE(c.shows(13, 65, "SP"));
    EXPECT_TRUE(c.shows(15, 4, "Progress report  Y/N?"));
}

TEST(QuorbReport, OnlyYGoesOnAndOnlyEscLeaves) {
    Class c;
    c.pass_gate();
    c.sim.type("an");
    c.run();
    EXPECT_EQ(c.beeps(), 1);
    EXPECT_TRUE(c.shows(15, 4, "Progress report  Y/N?"));
    EXPECT_FALSE(c.has("Multiple disk check"));

    Class left;
    left.pass_gate();
    left.sim.type("a");
    left.sim.key(keys::esc);
    left.run();
    EXPECT_TRUE(left.shows(3, 32, "Command Module"));
}

TEST(QuorbReport, OneStudentOnScreenFoundByASmallLetterName) {
    Class c;
    c.choose("n", "n");
    c.sim.type("anna\r");
    c.sim.key(keys::esc);  // Esc at "Hard copy" gives the screen report
    c.run();
    EXPECT_TRUE(c.shows(1, 12, " - - - - Progress Report Card - - - -"));
    EXPECT_EQ(c.row(2),
              padded({{1, "Student Name"}, {15, "Exercise"}, {35, "Speed"}, {45, "Errors"}}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.row(3 + i), trimmed(anna_lines[i]));
    EXPECT_EQ(c.row(7), "");
    EXPECT_TRUE(c.shows(23, 2, "Press any key  "));
    EXPECT_TRUE(c.sim.printed().empty());
}

TEST(QuorbReport, ANameNotFoundIsAskedAgain) {
    Class c;
    c.choose("n", "n");
    c.sim.type("zed\r");
    c.run();
    EXPECT_TRUE(c.shows(20, 15, "Name not found"));
    EXPECT_TRUE(c.shows(17, 20, "Type name and press Enter."));
    EXPECT_EQ(c.beeps(), 1);
}

TEST(QuorbReport, AllStudentsOnScreenStopAtTheFirstFreeEntry) {
    Class c;
    c.add_student(5, "EVE");  // after the free entry 4: not listed on screen
    c.choose("n", "y");
    c.sim.type("n");
    c.run();
    std::vector<std::string> expected = anna_lines;
    expected.insert(expected.end(), {"BERT", "", "CARL"});
    expected.push_back(padded({{5, "Exercise 1"}, {35, " 12 "}, {45, " 10 "}}));
    expected.push_back("");
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(c.row(3 + static_cast<int>(i)), trimmed(expected[i]));
    EXPECT_FALSE(c.has("EVE"));
    // After the key, rows 20-24 are blanked and the option screen follows.
    c.sim.key(" ");
    Class after;
    after.add_student(5, "EVE");
    after.choose("n", "y");
    after.sim.type("n ");
    after.run();
    EXPECT_TRUE(after.shows(5, 15, "Option a    Progress Report Card"));
}

// Three students with ten results each: 36 lines on the screen report, 20 of
// which fill the screen under the heading.
struct ThreeFullCards : Quorb {
    std::vector<std::string> lines;
    ThreeFullCards() {
        for (int n = 1; n <= 3; ++n) {
            const std::string name = std::string("STUDENT") + static_cast<char>('A' + n - 1);
            add_student(n, name);
            lines.push_back(name);
            for (int k = 1; k <= 10; ++k) {
                students[n - 1].slots[k - 1] = {k, 20 + k, k % 3};
                lines.push_back(trimmed(padded({{5, "Exercise " + std::to_string(k)},
                                                {35, " " + std::to_string(20 + k) + " "},
                                                {45, " " + std::to_string(k % 3) + " "}})));
            }
            lines.push_back("");
        }
        pass_gate();
        sim.type("ayny");  // a report, one disk, all students
        sim.type("n");     // on the screen
    }
};

TEST(QuorbReport, AScreenFullOfResultsWaitsForAKeyBeforeTheListingGoesOn) {
    ThreeFullCards first;
    first.run();
    EXPECT_TRUE(first.shows(1, 12, " - - - - Progress Report Card - - - -"));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(first.row(3 + i), first.lines[i]) << "row " << 3 + i;
    EXPECT_EQ(first.row(23), " Press any key");
    EXPECT_EQ(first.row(24), "");

    // After the key the rest follows, scrolling, and the continue prompt ends it.
    ThreeFullCards rest;
    rest.sim.type(" ");
    rest.run();
    for (int i = 16; i < 36; ++i)
        EXPECT_EQ(rest.row(3 + i - 16), rest.lines[i]) << "row " << 3 + i - 16;
    EXPECT_EQ(rest.row(23), " Press any key");

    ThreeFullCards done;
    done.sim.type("  ");
    done.run();
    EXPECT_TRUE(done.shows(5, 15, "Option a    Progress Report Card"));
}

TEST(QuorbReport, PrintedReportOfAllIsOneJobSkippingFreeEntries) {
    Class c;
    c.add_student(5, "EVE");
    c.choose("n", "y");
    c.sim.type("y");
    c.run();
    std::vector<std::string> expected = {
        "",
        std::string(11, ' ') + " - - - -  Progress Report Card   - - - -",
        padded({{1, "Student Name"}, {15, "Exercise"}, {35, "Speed"}, {45, "Errors"}}),
    };
    expected.insert(expected.end(), anna_lines.begin(), anna_lines.end());
    expected.insert(expected.end(), {"BERT", "", "CARL"});
    expected.push_back(padded({{5, "Exercise 1"}, {35, " 12 "}, {45, " 10 "}}));
    expected.insert(expected.end(), {"", "EVE", ""});
    EXPECT_EQ(c.sim.printed(), expected);
    EXPECT_EQ(c.sim.print_runs(), 1u);
    // Back at the option screen.
    EXPECT_TRUE(c.shows(15, 4, "Progress report  Y/N?"));
}

TEST(QuorbReport, PrintedReportOfOneStudent) {
    Class c;
    c.choose("n", "n");
    c.sim.type("anna\ry");
    c.run();
    ASSERT_EQ(c.sim.printed().size(), 3 + anna_lines.size());
    EXPECT_EQ(std::vector<std::string>(c.sim.printed().begin() + 3, c.sim.printed().end()),
              anna_lines);
    EXPECT_EQ(c.sim.print_runs(), 1u);
}

TEST(QuorbReport, PrinterNotReadyAsksUntilItIsReadyOrEsc) {
    Class c;
    c.sim.set_printer_status(0x57);
    c.choose("n", "y");
    c.sim.type("y");
    c.sim.type(" ");
    c.sim.type(" ");
    c.sim.on_read([&] { c.sim.set_printer_status(0xDF); });
    c.run();
    EXPECT_EQ(c.beeps(), 2);  // the printer was asked for twice
    EXPECT_EQ(c.sim.printed().size(), 3 + anna_lines.size() + 5);
    EXPECT_EQ(c.sim.print_runs(), 1u);

    Class esc;
    esc.sim.set_printer_status(0xDE);  // anything but DF is not ready
    esc.choose("n", "y");
    esc.sim.type("y");
    esc.sim.key(keys::esc);
    esc.run();
    EXPECT_TRUE(esc.sim.printed().empty());
    EXPECT_EQ(esc.sim.print_runs(), 0u);
    EXPECT_TRUE(esc.shows(15, 4, "Progress report  Y/N?"));

    Class waiting;
    waiting.sim.set_printer_status(0);
    waiting.choose("n", "y");
    waiting.sim.type("y");
    waiting.run();
    EXPECT_TRUE(waiting.shows(2, 1, "Turn on printer and press any key."));
    EXPECT_EQ(waiting.row(1), "");
}

TEST(QuorbReport, MultipleDiskCheckListsEachFurtherDisk) {
    StudentTable second{};
    second[0].name = "DORA";
    second[0].slots[0] = {2, 22, 2};
    Class c;
    c.choose("y", "y");
    c.sim.type("n");  // on screen
    c.sim.type(" ");  // after the first disk's listing
    c.sim.type("x");  // the next disk is in
    c.sim.on_read([&] { c.sim.put_file("REPORT.STU", format_progress(second)); });
    c.run();
    // The second disk's listing follows without a new heading, and scrolls up
    // so that the continue prompt hides none of it.
    EXPECT_TRUE(c.shows(20, 1, "DORA"));
    EXPECT_TRUE(c.shows(21, 5, "Exercise 2"));
    EXPECT_EQ(c.row(22), "");
    EXPECT_TRUE(c.shows(23, 2, "Press any key  "));
    EXPECT_TRUE(c.shows(18, 4, "Insert next disk and press any key."));
    EXPECT_TRUE(c.shows(19, 4, "Or, press Esc."));

    // Printed: one job holding both disks; Esc at the next disk ends it.
    Class p;
    p.choose("y", "n");
    p.sim.type("carl\ry");
    p.sim.type("x");
    p.sim.on_read([&] { p.sim.put_file("REPORT.STU", format_progress(second)); });
    p.sim.key(keys::esc);
    p.run();
    const std::vector<std::string>& printed = p.sim.printed();
    ASSERT_GE(printed.size(), 3u);
    std::vector<std::string> names;
    for (const std::string& line : printed) {
        if (!line.empty() && line[0] != ' ' && line.rfind("Student", 0) != 0) names.push_back(line);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"CARL", "DORA"}));
    EXPECT_EQ(p.sim.print_runs(), 1u);
    // The register of the later disk stays for the rest of the run.
    EXPECT_TRUE(p.shows(11, 4, "DORA"));
}

}  // namespace
}  // namespace quorb_test
