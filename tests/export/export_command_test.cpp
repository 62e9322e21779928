// SPDX-License-Identifier: MIT
// `clavitor --export-register` on the command line: which form, which classes,
// and what it says when something is wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "app/class_init.h"
#include "app/cli.h"
#include "app/suite.h"
#include "export/export_register.h"
#include "machine/disk.h"
#include "sim/sim_machine.h"
#include "tests/export/export_helpers.h"

namespace clv {
namespace {

using namespace export_tests;

// The parser is checked first, in process, and then the built program is run in a class directory.
// REPORT.STU is compared again after both exports, which is how the test shows that exporting only
// reads.
TEST(ExportRegister, CommandLineWritesCsvOrHtmlAndOnlyReads) {
    ProgramRegistry registry = suite_registry();
    EXPECT_EQ(parse_command_line({"--export-register"}, registry).action,
              CommandLine::Action::ExportRegister);
    // Without a path export_path stays unset, and the run below then prints the CSV to standard
    // output.
    EXPECT_FALSE(parse_command_line({"--export-register"}, registry).export_path);
    EXPECT_EQ(parse_command_line({"--export-register", "out.csv"}, registry).export_path,
              "out.csv");
    EXPECT_EQ(parse_command_line({"--export-register=a.html"}, registry).export_path, "a.html");
    // An equals sign with nothing after it is an error, not a request for standard output.
    EXPECT_FALSE(parse_command_line({"--export-register="}, registry).error.empty());

    SimMachine sim;
    std::string submenu;
    const ExerciseTitles t = titles();
    // Titles count from 1, so SUBMENU's first line is t[1].
    for (int n = 1; n <= exercise_title_count; ++n) submenu += t[n] + "\r\n";
    sim.put_file("SUBMENU", submenu);
    sim.put_file("REPORT.STU", format_progress(two_students()));
    // The program takes the class from its current directory, hence the cd. With && a failed cd
    // also gives a non-zero status instead of exporting some other directory.
    const std::string cd = "cd '" + sim.dir().string() + "' && '" CLAVITOR_BINARY "'";
    // Starting from -1 makes the status checks fail if run cannot start the command, since it then
    // leaves status untouched.
    int status = -1;
    EXPECT_EQ(run(cd + " --export-register", &status), register_csv(two_students(), t));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run(cd + " --export-register class.html", &status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sim.file("class.html"), register_html(two_students(), t));
    EXPECT_EQ(sim.file("REPORT.STU"), format_progress(two_students()));

    SimMachine empty;
    // run captures standard output only, so 2>&1 is needed to see the error message.
    const std::string message =
        run("cd '" + empty.dir().string() + "' && '" CLAVITOR_BINARY "' --export-register 2>&1",
            &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(message.find("REPORT.STU"), std::string::npos) << message;
}

// One lab goes through every form in turn: whole lab, named classes, old class, then old class
// with a history. The steps depend on their order, because each changes the files the next one
// reads.
TEST(ExportRegister, ALabOrAHistoryGetsTheNewFormAndAnOldClassTheOldOne) {
    SimMachine sim;
    const std::filesystem::path lab = sim.dir() / "lab";
    ASSERT_EQ(init_lab(lab.string(), 2, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    {
        Disk one(lab / "1"), two(lab / "2");
        StudentTable t{};
        t[0].name = "ANNA";
        t[0].slots[0] = {9, 18, 3};
        write_progress(one, t);
        // Only the name changes, so BERT's class holds the same slot as ANNA's: exercise 9, speed
        // 18, 3 errors.
        t[0].name = "BERT";
        write_progress(two, t);
    }
    const std::string cd = "cd '" + (lab / "1").string() + "' && '" CLAVITOR_BINARY "'";
    int status = -1;
    const std::string whole_lab = run(cd + " --export-register", &status);
    EXPECT_EQ(status, 0);
    // Three rows are the header, ANNA from class 1 and BERT from class 2, though the command ran
    // inside class 1 alone.
    EXPECT_EQ(parse_csv(whole_lab).size(), 3U) << whole_lab;
    EXPECT_NE(whole_lab.find("ANNA,1,9,"), std::string::npos);
    // ANNA's row ends in an empty date, class 1 and an empty missed column. BERT's following it
    // directly also fixes the order of the classes.
    EXPECT_NE(whole_lab.find(",,1,\r\nBERT,1,9,"), std::string::npos) << whole_lab;
    // Named class directories, to standard output with "-".
    const std::string named = run(cd + " --export-register - ../2", &status);
    EXPECT_EQ(status, 0);
    // Naming classes replaces the whole-lab default: the header and BERT remain, and the current
    // class is left out.
    EXPECT_EQ(parse_csv(named).size(), 2U);
    EXPECT_NE(named.find(",,2,\r\n"), std::string::npos) << named;
    EXPECT_EQ(run(cd + " --export-register lab.html ../2 .", &status), "");
    EXPECT_EQ(status, 0);
    // The output path is relative to the current directory, so the page lands in class 1 and not
    // in the lab folder. Its heading is the lab folder's name.
    const std::string page = slurp(lab / "1" / "lab.html");
    EXPECT_NE(page.find("<h1>Lab register: lab</h1>"), std::string::npos);

    // Without the LAB file class 1 is an old class again: the old export.
    std::filesystem::remove(lab / "1" / "LAB");
    Disk one(lab / "1");
    const std::string old_form = run(cd + " --export-register", &status);
    EXPECT_EQ(old_form, register_csv(read_progress(one), read_sub_menu(one)));
    // Its first dated result gives it the new form.
    update_progress(
        one,
        [](StudentTable& t) {
            // The history line below repeats this slot's 10, 19 and 1; it supplies the date that
            // the exported row must show.
            store_result(t, 1, Slot{10, 19, 1});
        },
        [] {
            return format_history_line(
                {"2026-03-02T10:00:00+00:00", "ANNA", 10, 19, 1, 310, "anna", "pc"});
        });
    // With the LAB file gone, only the new history can have brought the date and class columns
    // back.
    EXPECT_NE(run(cd + " --export-register", &status).find(",2026-03-02T10:00:00+00:00,1,\r\n"),
              std::string::npos);

    // A class directory that is not one is named.
    const std::string message = run(cd + " --export-register - ../3 2>&1", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(message.find("../3"), std::string::npos) << message;
}

// The expected statuses are 2 for a command that cannot be carried out as given, 1 for a named
// directory that fails and 0 for success. The .htm case runs last and its page is read after the
// loop.
TEST(ExportRegister, SaysWhatIsWrongInASentenceAndExitsByTheOneScheme) {
    SimMachine sim;
    const std::filesystem::path lab = sim.dir() / "room12";
    ASSERT_EQ(init_lab(lab.string(), 2, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    struct Case {
        const char* what;
        std::filesystem::path dir;
        std::vector<std::string> args;
        int status;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"the lab's own folder",
         lab,
         {"--export-register"},
         2,
         "cannot export the current directory: not a class directory: this is a lab folder, "
         "export from one of its classes or name them\n"},
        {"a class directory that is not there",
         lab / "1",
         {"--export-register", "-", "../3"},
         1,
         "cannot export ../3: not found\n"},
        {"a folder that is no class directory",
         lab / "1",
         {"--export-register", "-", "../.."},
         1,
         "cannot export ../..: not a class directory: it holds no REPORT.STU\n"},
        {"an empty path",
         lab / "1",
         {"--export-register", ""},
         2,
         "--export-register needs a path, and the one given is empty\n"},
        {"a page ending in .htm", lab / "1", {"--export-register", "room12.htm"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = clavitor_in(c.dir, c.args);
        EXPECT_EQ(out.status, c.status);
        if (c.said.empty()) {
            // A successful export must leave standard error empty, not merely exit with 0.
            EXPECT_EQ(out.error, "");
        } else {
            // Only the first line is compared, including its line end. If there were no line end,
            // find would give npos, adding 1 would wrap to 0, and the empty substring would fail
            // the comparison.
            EXPECT_EQ(out.error.substr(0, out.error.find('\n') + 1), "clavitor: " + c.said);
        }
        // This searches the whole output, so the word may not turn up in the lines after the first
        // either.
        EXPECT_EQ(out.error.find("failure"), std::string::npos) << out.error;
    }
    // A LAB line naming no class directory is quoted as characters, not as the
    // terminal's control codes.
    {
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before clavitor starts.
        std::ofstream(lab / "2" / "LAB", std::ios::binary) << "1\n\x1b]0;owned\x07\x1b[2J\n";
        const Outcome out = clavitor_in(lab / "2", {"--export-register", "-"});
        EXPECT_EQ(out.status, 1);
        // The printable part must survive while the escape and bell bytes must not, so dropping
        // the whole line from the message would fail too.
        EXPECT_NE(out.error.find("]0;owned"), std::string::npos) << out.error;
        EXPECT_EQ(out.error.find_first_of("\x1b\x07"), std::string::npos) << out.error;
    }
    // The doctype shows that .htm selects the HTML form just as .html does.
    EXPECT_EQ(slurp(lab / "1" / "room12.htm").substr(0, 15), "<!DOCTYPE html>");
    EXPECT_NE(slurp(lab / "1" / "room12.htm").find("<h1>Lab register: room12</h1>"),
              std::string::npos);
}

}  // namespace
}  // namespace clv
