// SPDX-License-Identifier: MIT
// The register export as CSV: cell by cell, quoting, the dated rows of a
// history, and names that would be formulas or control codes.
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

TEST(ExportRegister, CsvHasAHeaderAndOneRowPerRecordedSlot) {
    const std::string csv = register_csv(two_students(), titles());
    const std::vector<std::vector<std::string>> expected = {
        {"student", "slot", "exercise", "title", "speed", "errors"},
        {"ANNA", "1", "9", "Exercise 9", "18", "3"},
        {"ANNA", "3", "12", "Quotes \" and commas, together", "21", "0"},
        {"BERT", "1", "20", "Caf\u00e9 <menu> & more", "15", "7"},
        {"BERT", "2", "49", "Exercise 49", "30", "1"},
    };
    EXPECT_EQ(parse_csv(csv), expected);
    // The quoting itself: the field in quotes, its quote doubled.
    EXPECT_NE(csv.find(",\"Quotes \"\" and commas, together\","), std::string::npos);
    EXPECT_NE(csv.find(",Exercise 9,"), std::string::npos);
    EXPECT_EQ(register_csv(StudentTable{}, titles()),
              "student,slot,exercise,title,speed,errors\r\n");
}

TEST(ExportRegister, WithAHistoryEveryResultIsARowWithItsDateAndClass) {
    ClassRecords other;
    other.name = "room13";
    other.titles = titles();
    other.table[0].name = "CARL";
    other.table[0].slots[0] = {12, 21, 0};  // no history: undated
    // The keys missed, as the history holds them, in the last column.
    ClassRecords room12 = class_with_history();
    (*room12.history)[2].missed = {{'q', 3}, {',', 1}, {' ', 1}};
    (*room12.history)[0].missed = {{'=', 2}};
    const std::vector<std::vector<std::string>> expected = {
        {"student", "slot", "exercise", "title", "speed", "errors", "date", "class", "missed"},
        {"ANNA", "1", "1", "Exercise 1", "10", "2", "", "room12", ""},
        {"ANNA", "2", "2", "Exercise 2", "11", "1", "", "room12", ""},
        // Two equal lines: the later one is the register's slot 3.
        {"ANNA", "", "3", "Exercise 3", "14", "0", "2026-02-24T09:00:00+01:00", "room12", ""},
        {"ANNA", "3", "3", "Exercise 3", "14", "0", "2026-02-25T09:00:00+01:00", "room12",
         "q*3 %20*1 %2C*1"},
        {"ANNA", "4", "4", "Exercise 4", "16", "3", "2026-03-02T09:00:00+01:00", "room12", ""},
        {"DAN", "", "9", "Exercise 9", "20", "4", "2026-02-23T09:00:00+01:00", "room12", "%3D*2"},
        {"CARL", "1", "12", "Quotes \" and commas, together", "21", "0", "", "room13", ""},
    };
    EXPECT_EQ(parse_csv(lab_csv({room12, other})), expected);

    // A line whose register write a crash stopped comes after the register's
    // last slot: it has no slot, and the slots still find their lines.
    ClassRecords crashed = class_with_history();
    crashed.history->push_back({"2026-03-02T09:30:00+01:00", "ANNA", 5, 17, 1, 280, "", ""});
    const auto rows = result_rows(crashed);
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(rows[4].slot, 4);
    EXPECT_EQ(rows[5].slot, 0);
    EXPECT_EQ(rows[5].exercise, 5);
    EXPECT_FALSE(rows[6].in_register);  // DAN
}

// A practice drill is in the history alone: it is a row of its own where it was
// typed, shown as practice, and the register's slots still find their lines.
TEST(ExportRegister, APracticeDrillIsARowShownAsPracticeWhereItWasTyped) {
    ClassRecords c = class_with_history();
    auto& h = *c.history;
    h.insert(h.begin() + 2, {"2026-02-24T09:30:00+01:00", "ANNA", 0, 12, 5, 280, "anna", "pc2"});
    const std::vector<std::vector<std::string>> expected = {
        {"student", "slot", "exercise", "title", "speed", "errors", "date", "class", "missed"},
        {"ANNA", "1", "1", "Exercise 1", "10", "2", "", "room12", ""},
        {"ANNA", "2", "2", "Exercise 2", "11", "1", "", "room12", ""},
        {"ANNA", "", "3", "Exercise 3", "14", "0", "2026-02-24T09:00:00+01:00", "room12", ""},
        {"ANNA", "", "0", "practice", "12", "5", "2026-02-24T09:30:00+01:00", "room12", ""},
        {"ANNA", "3", "3", "Exercise 3", "14", "0", "2026-02-25T09:00:00+01:00", "room12", ""},
        {"ANNA", "4", "4", "Exercise 4", "16", "3", "2026-03-02T09:00:00+01:00", "room12", ""},
        {"DAN", "", "9", "Exercise 9", "20", "4", "2026-02-23T09:00:00+01:00", "room12", ""},
    };
    EXPECT_EQ(parse_csv(lab_csv({c})), expected);
    const std::string page = lab_html({c}, {});
    EXPECT_NE(page.find("<td class=\"n\">practice</td><td>practice</td>"), std::string::npos);
}

TEST(ExportRegister, FormulasAndControlBytesInNamesReachNoSpreadsheetOrTerminal) {
    StudentTable table{};
    const std::vector<std::string> hostile = {
        "=cmd|' /C calc'!A0", "+SUM(1)", "-2+3", "@X", "\tTAB", "\rCR", "A\x1b[2JB\x07"};
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        table[i].name = hostile[i];
        table[i].slots[0] = {9, 18, 3};
    }
    const std::vector<std::string> cells = {
        "'=cmd|' /C calc'!A0", "'+SUM(1)", "'-2+3", "'@X", "\u25CBTAB", "\u266ACR",
        "A\u2190[2JB\u2022"};
    // `kept_by_register`: the tab and carriage return, which the register does not keep, left out.
    auto check = [&](const std::string& csv, bool lab, bool kept_by_register = true) {
        const auto rows = parse_csv(csv);
        ASSERT_EQ(rows.size(), hostile.size() + 1) << csv;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!kept_by_register && (i == 4 || i == 5)) continue;
            EXPECT_EQ(rows[i + 1][0], cells[i]);
            EXPECT_EQ(rows[i + 1][4], lab ? "-4" : "18");  // a number stays a number
        }
        EXPECT_NE(csv.find("\"'=cmd|' /C calc'!A0\","), std::string::npos) << csv;
        for (std::size_t i = 0; i < csv.size(); ++i) {
            const auto c = static_cast<unsigned char>(csv[i]);
            if (c == '\r' && csv[i + 1] == '\n') {
                ++i;
                continue;
            }
            EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << int(c) << " at " << i;
        }
    };
    check(register_csv(table, titles()), false);

    ClassRecords c;
    c.name = "=room\x1b";
    c.titles = titles();
    c.table = table;
    for (Student& s : c.table) {
        if (!s.name.empty()) s.slots[0] = {9, -4, 3};
    }
    c.history = std::vector<HistoryEntry>{};
    check(lab_csv({c}), true);
    EXPECT_NE(lab_csv({c}).find(",\"'=room\u2190\",\r\n"), std::string::npos);

    // The same through standard output, as a terminal would get it.
    SimMachine sim;
    put_class(sim);
    sim.put_file("REPORT.STU", format_progress(table));
    int status = -1;
    const std::string out = run(
        "cd '" + sim.dir().string() + "' && '" CLAVITOR_BINARY "' --export-register -", &status);
    EXPECT_EQ(status, 0);
    check(out, false, false);
}

}  // namespace
}  // namespace clv
