// SPDX-License-Identifier: MIT
// A lab: clavitor --init-lab makes class directories that know each other, the
// LAB file is read from any of them, and the one with room is found.
#include "classdir/lab.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/class_init.h"
#include "app/cli.h"
#include "app/suite.h"
#include "classdir/class_options.h"
#include "classdir/history.h"
#include "classdir/password.h"
#include "classdir/progress.h"
#include "classdir/settings.h"
#include "export/export_register.h"
#include "lab_fixture.h"
#include "machine/disk.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

namespace fs = std::filesystem;
using lab_test::full_register;

std::vector<std::string> names_of(const std::vector<fs::path>& dirs) {
    std::vector<std::string> names;
    names.reserve(dirs.size());
    for (const fs::path& d : dirs) names.push_back(class_name(d));
    return names;
}

TEST(Lab, InitLabMakesClassDirectoriesThatKnowEachOther) {
    SimMachine sim;  // a temporary directory to hold the lab
    const fs::path lab = sim.dir() / "room12";
    ASSERT_EQ(init_lab(lab.string(), 3, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    for (const char* k : {"1", "2", "3"}) {
        EXPECT_TRUE(fs::exists(lab / k / "REPORT.STU")) << k;
        EXPECT_TRUE(fs::exists(lab / k / "CONTROLS")) << k;
    }
    Disk second(lab / "2");
    const std::optional<Lab> seen = read_lab(second);
    ASSERT_TRUE(seen);
    EXPECT_EQ(names_of(seen->classes), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(seen->current, 1U);
    EXPECT_EQ(names_of(round_from_here(*seen)), (std::vector<std::string>{"2", "3", "1"}));

    // From the class directory itself, as a seat starts there.
    Disk here_in_3(lab / "3" / ".");
    EXPECT_EQ(read_lab(here_in_3)->current, 2U);

    // Again with more: the classes made before keep their register, one is added.
    write_progress(second, full_register());
    ASSERT_EQ(init_lab(lab.string(), 4, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    EXPECT_EQ(read_progress(second), full_register());
    Disk fourth(lab / "4");
    EXPECT_EQ(names_of(read_lab(fourth)->classes), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(names_of(read_lab(second)->classes), (std::vector<std::string>{"1", "2", "3", "4"}));

    // What is not a lab: no LAB, or one naming nothing.
    SimMachine alone;
    alone.install_data();
    EXPECT_FALSE(read_lab(alone.disk()));
    alone.put_file(lab_file, "# none yet\r\n\r\n");
    EXPECT_FALSE(read_lab(alone.disk()));
}

TEST(Lab, TheClassWithRoomIsTheNextOneWhoseRegisterHasAFreeEntry) {
    SimMachine sim;
    const fs::path lab = sim.dir() / "lab";
    ASSERT_EQ(init_lab(lab.string(), 3, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    Disk first(lab / "1"), second(lab / "2"), third(lab / "3");
    write_progress(first, full_register());
    // From the full class 1, class 2 has room; once 2 is full, 3.
    EXPECT_EQ(class_name(*class_with_room(*read_lab(first))), "2");
    write_progress(second, full_register());
    EXPECT_EQ(class_name(*class_with_room(*read_lab(first))), "3");
    // From 3 the round goes on to 1 and 2: both full.
    EXPECT_FALSE(class_with_room(*read_lab(third)));
    // A class that cannot be read has no room to offer.
    fs::remove(lab / "3" / "REPORT.STU");
    EXPECT_FALSE(class_with_room(*read_lab(first)));

    // Absolute paths, and a LAB that leaves its own class out: every class of
    // it is another one, in the file's order.
    SimMachine other;
    other.install_data();
    other.put_file(lab_file, (lab / "3").string() + "\n" + (lab / "1").string() + "\n");
    const Lab l = *read_lab(other.disk());
    EXPECT_EQ(l.current, 2U);
    EXPECT_EQ(names_of(round_from_here(l)), (std::vector<std::string>{"3", "1"}));
    write_progress(first, StudentTable{});
    EXPECT_EQ(class_name(*class_with_room(l)), "1");
}

TEST(Lab, CommandLine) {
    ProgramRegistry registry = suite_registry();
    const CommandLine ok = parse_command_line({"--init-lab", "room12", "3"}, registry);
    EXPECT_EQ(ok.action, CommandLine::Action::InitLab);
    EXPECT_EQ(ok.init_dir, "room12");
    EXPECT_EQ(ok.lab_size, 3);
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--init-lab"},
                                                                 {"--init-lab", "room12"},
                                                                 {"--init-lab", "room12", "0"},
                                                                 {"--init-lab", "room12", "100"},
                                                                 {"--init-lab", "room12", "x"}}) {
        EXPECT_FALSE(parse_command_line(bad, registry).error.empty()) << bad.size();
    }
    // A lab is not made over an existing class's files.
    SimMachine sim;
    const fs::path lab = sim.dir() / "lab";
    fs::create_directories(lab / "2");
    std::ofstream(lab / "2" / "MAINMENU") << "mine\r\n";
    EXPECT_TRUE(init_lab(lab.string(), 2, CLAVITOR_SOURCE_DATA_DIR));
    EXPECT_FALSE(fs::exists(lab / "2" / "LAB"));
}

TEST(Lab, FortyStudentsInThreeClassesAreExportedTogetherWithTheirClass) {
    SimMachine sim;
    const fs::path lab = sim.dir() / "lab";
    ASSERT_EQ(init_lab(lab.string(), 3, CLAVITOR_SOURCE_DATA_DIR), std::nullopt);
    // Each student signs in where there is room, as DRILLS tells them, and records.
    std::set<std::pair<std::string, std::string>> recorded;
    for (int n = 0; n < 40; ++n) {
        const std::string name =
            std::string("ST") + static_cast<char>('A' + n / 26) + static_cast<char>('A' + n % 26);
        fs::path where = lab / "1";
        Disk first(where);
        if (first_free_entry(read_progress(first)) == 0) where = *class_with_room(*read_lab(first));
        Disk disk(where);
        int entry = 0;
        update_progress(
            disk,
            [&](StudentTable& t) {
                entry = record_into(t, {name}, name, Slot{1, 20, 2});
            },
            [&] {
                return format_history_line(
                    {"2026-03-02T10:00:00+01:00", name, 1, 20, 2, 300, "", ""});
            });
        ASSERT_NE(entry, 0) << name;
        recorded.emplace(name, class_name(where));
    }
    const Export out = export_register(lab / "2", std::nullopt);
    ASSERT_EQ(out.error, "");
    std::set<std::pair<std::string, std::string>> exported;
    std::map<std::string, int> per_class;
    std::istringstream lines(out.text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "student,slot,exercise,title,speed,errors,date,class,missed\r");
    while (std::getline(lines, line)) {
        const std::string student = line.substr(0, line.find(','));
        // The class is the last column but one (the keys missed, none here, last).
        const std::string fields = line.substr(0, line.rfind(','));
        const std::string klass = fields.substr(fields.rfind(',') + 1);
        exported.emplace(student, klass);
        ++per_class[klass];
    }
    EXPECT_EQ(exported, recorded);
    EXPECT_EQ(per_class, (std::map<std::string, int>{{"1", 15}, {"2", 15}, {"3", 10}}));
}

// The real command in `dir`, with `input` on standard input: exit status,
// standard output and standard error.

}  // namespace
}  // namespace clv
