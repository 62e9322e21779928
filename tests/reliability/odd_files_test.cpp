// SPDX-License-Identifier: MIT
// Every program of the suite started with a FIFO, a symbolic link or a
// directory in the place of CONTROLS or of the class lock: it does not hang on
// it, and its error screen names the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/suite.h"
#include "classdir/settings.h"
#include "tests/support/suite_sim.h"

namespace clv::reliability {
namespace {

TEST(OddFiles, EveryProgramNamesAClassFileThatIsNotARegularFile) {
    enum class Kind { Fifo, Link, Directory };
    struct Case {
        const char* file;
        Kind kind;
        const char* what;
    } cases[] = {
        {"CONTROLS", Kind::Fifo, "FIFO"},           {"CONTROLS", Kind::Link, "link"},
        {"CONTROLS", Kind::Directory, "directory"}, {".LOCK", Kind::Link, "link"},
        {".LOCK", Kind::Directory, "directory"},    {".LOCK", Kind::Fifo, "FIFO"},
    };
    const ProgramRegistry suite = suite_registry();
    for (const auto& entry : suite.entries()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(entry.short_name + ", " + c.file + " a " + c.what);
            test::SuiteSim t(suite_registry());
            t.sim.install_data();
            const std::filesystem::path path = t.sim.dir() / c.file;
            std::filesystem::remove(path);
            switch (c.kind) {
                case Kind::Fifo:
                    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
                    break;
                case Kind::Link:
                    std::filesystem::create_symlink("USERWORD", path);
                    break;
                case Kind::Directory:
                    std::filesystem::create_directory(path);
                    break;
            }
            t.run(entry.short_name);
            EXPECT_TRUE(t.waiting());
            EXPECT_TRUE(t.has(std::string(c.file) + " must be a regular file.")) << t.dump();
        }
    }
}

// A class file with a 200,000-character line, or larger than any reader takes
// (2 MiB), at a program's start: the file is named as damaged, never taken for
// the student's "Too many errors".
TEST(OddFiles, EveryProgramNamesAClassFileThatIsDamagedOrTooLarge) {
    struct Case {
        std::string program;
        const char* file;
    };
    std::vector<Case> cases;
    const ProgramRegistry suite = suite_registry();
    for (const auto& entry : suite.entries()) cases.push_back({entry.short_name, "CONTROLS"});
    for (const char* file : {"REPORT.STU", "MAINMENU", "SUBMENU"})
        cases.push_back({"drills", file});
    for (const Case& c : cases) {
        for (bool huge : {false, true}) {
            SCOPED_TRACE(c.program + ", " + c.file + (huge ? " of 2 MiB" : " with a long line"));
            test::SuiteSim t(suite_registry());
            t.sim.install_data();
            const std::string file = t.sim.file(c.file);
            t.sim.put_file(c.file, huge ? file + std::string(2 << 20, ' ')
                                        : std::string(200000, 'x') + "\r\n" + file);
            t.run(c.program);
            EXPECT_TRUE(t.waiting());
            EXPECT_TRUE(t.has(std::string(c.file) + " is damaged or too large.")) << t.dump();
            EXPECT_FALSE(t.has("Too many errors")) << t.dump();
        }
    }
}

// A class file this program may not read (chmod 000, for anyone but root) is
// named, and said to be unreadable: it is no write-protected disk.
TEST(OddFiles, EveryProgramNamesAClassFileItMayNotRead) {
    const ProgramRegistry suite = suite_registry();
    for (const auto& entry : suite.entries()) {
        SCOPED_TRACE(entry.short_name);
        test::SuiteSim t(suite_registry());
        t.sim.install_data();
        t.sim.files().deny_read("CONTROLS");
        t.run(entry.short_name);
        EXPECT_TRUE(t.waiting());
        EXPECT_TRUE(t.has("CONTROLS cannot be read.  Ask your instructor.")) << t.dump();
        EXPECT_FALSE(t.has("write protect")) << t.dump();
    }
}

// A password field over 255 characters stops nothing: QUORB's gate says the
// stored password is unusable and how to set a new one.
TEST(OddFiles, AnOverlongPasswordFieldIsAnUnusablePasswordAtTheGate) {
    test::SuiteSim t(suite_registry());
    t.sim.install_data();
    Settings s = parse_settings(t.sim.file("CONTROLS"));
    s.password_scrambled = "placeholder";
    std::string line = format_settings(s);
    line.replace(line.find("placeholder"), 11, std::string(300, 'Q'));
    t.sim.put_file("CONTROLS", line);
    t.run("quorb");
    EXPECT_TRUE(t.waiting());
    EXPECT_TRUE(t.has("Stored password unusable: clavitor --set-password")) << t.dump();
    EXPECT_FALSE(t.has("program bug")) << t.dump();
}

// What the command line checks before it takes the terminal: a directory in
// the place of CONTROLS is not a missing file.
TEST(OddFiles, TheStartUpCheckTakesADirectoryForAClassFileThatIsThere) {
    const ProgramRegistry suite = suite_registry();
    test::SuiteSim t(suite_registry());
    t.sim.install_data();
    std::filesystem::remove(t.sim.dir() / "CONTROLS");
    std::filesystem::create_directory(t.sim.dir() / "CONTROLS");
    for (const auto& entry : suite.entries()) {
        EXPECT_EQ(missing_class_file(entry, t.sim.dir()), std::nullopt) << entry.short_name;
    }
}

}  // namespace
}  // namespace clv::reliability
