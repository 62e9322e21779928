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

// Students with up to ten results each, listed on the screen a page at a time.
struct FullClass : Quorb {
    std::vector<std::string> lines;  // the whole listing, trailing blanks dropped
    explicit FullClass(const std::vector<int>& results) {
        for (std::size_t n = 0; n < results.size(); ++n) {
            const std::string name = std::string("STUDENT") + static_cast<char>('A' + n);
            add_student(static_cast<int>(n) + 1, name);
            lines.push_back(name);
            for (int k = 1; k <= results[n]; ++k) {
                students[n].slots[k - 1] = {k, 20 + k, k % 3};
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
    // Rows 1-23 each time the listing waits for a key, up to `keys` keys.
    std::vector<std::vector<std::string>> pages(int keys) {
        std::vector<std::vector<std::string>> seen;
        for (int i = 0; i < keys; ++i) {
            sim.type(" ");
            sim.on_read([this, &seen] {
                if (!shows(1, 12, " - - - - Progress Report Card - - - -")) return;
                std::vector<std::string> page;
                for (int r = 1; r <= 23; ++r) page.push_back(row(r));
                seen.push_back(page);
            });
        }
        run();
        return seen;
    }
};

TEST(QuorbReport, EachPageOfTheScreenReportHasTheHeadingAndWholeStudents) {
    // 15 students, 108 lines: each page holds the students that fit whole on
    // rows 3-22, and all of them are shown once, in order.
    FullClass c({10, 3, 0, 7, 10, 1, 5, 9, 2, 10, 4, 6, 0, 8, 3});
    const std::vector<std::vector<std::string>> pages = c.pages(20);
    ASSERT_GE(pages.size(), 6u);
    std::vector<std::string> shown;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string>& page = pages[p];
        EXPECT_EQ(page[1],
                  padded({{1, "Student Name"}, {15, "Exercise"}, {35, "Speed"}, {45, "Errors"}}))
            << "page " << p + 1;
        EXPECT_EQ(page[22], " Press any key") << "page " << p + 1;
        std::vector<std::string> lines(page.begin() + 2, page.begin() + 22);
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        lines.push_back("");  // the last student's closing empty line
        EXPECT_EQ(lines.front().rfind("STUDENT", 0), 0u) << "page " << p + 1 << ": " << lines[0];
        shown.insert(shown.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(shown, c.lines);

    // Three students of ten results: one a page, the option screen after the third.
    FullClass three({10, 10, 10});
    const auto three_pages = three.pages(3);
    ASSERT_EQ(three_pages.size(), 3u);
    EXPECT_EQ(three_pages[1][2], "STUDENTB");
    EXPECT_EQ(three_pages[1][13], "");
    EXPECT_EQ(three_pages[1][14], "");
    EXPECT_TRUE(three.shows(5, 15, "Option a    Progress Report Card"));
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
    std::string prompt;
    c.sim.on_read([&] {
        c.sim.put_file("REPORT.STU", format_progress(second));
        prompt = c.at(20, 4, 35) + "|" + c.at(21, 4, 14);
    });
    c.run();
    EXPECT_EQ(prompt, "Insert next disk and press any key.|Or, press Esc.");
    // The second disk's listing does not fit under the prompt: it starts a
    // page of its own, under the heading, without waiting for another key.
    EXPECT_TRUE(c.shows(1, 12, " - - - - Progress Report Card - - - -"));
    EXPECT_TRUE(c.shows(3, 1, "DORA"));
    EXPECT_TRUE(c.shows(4, 5, "Exercise 2"));
    EXPECT_EQ(c.row(5), "");
    EXPECT_TRUE(c.shows(23, 2, "Press any key  "));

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
