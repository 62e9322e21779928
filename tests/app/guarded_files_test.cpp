// SPDX-License-Identifier: MIT
// The group held around a guarded class's file calls and never for a file the
// user names; a guarded class's files rewritten in place; a class the owner's
// command may not use refused as it is opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "classdir/menu_files.h"
#include "classdir/progress.h"
#include "classdir/settings.h"
#include "export/export_register.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "machine/group_guarded_files.h"
#include "sim/sim_group.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

// The calls themselves, noting any made while the group is held.
class UserFiles final : public ForwardingFiles {
  public:
    explicit UserFiles(const SimGroup& group) : m_group(group) {}
    int calls = 0;
    int with_group = 0;

  private:
    FileSystem& inner() override {
        ++calls;
        if (m_group.held()) ++with_group;
        return posix_files();
    }
    const SimGroup& m_group;
};

// For the length of a test: the class files go through the group.
struct GuardedClassFiles {
    SimGroup group;
    GroupGuardedFiles files{posix_files(), group};
    GuardedClassFiles() { use_class_files(&files); }
    ~GuardedClassFiles() { use_class_files(nullptr); }
};

TEST(GuardedFiles, TheExportIsWrittenWithoutTheGroupAndTheClassReadWithIt) {
    SimMachine sim;
    StudentTable table{};
    table[0].name = "ANNA";
    table[0].slots[0] = {1, 30, 0};
    sim.put_file("REPORT.STU", format_progress(table));
    std::string submenu;
    for (int n = 1; n <= exercise_title_count; ++n)
        submenu += "Exercise " + std::to_string(n) + "\r\n";
    sim.put_file("SUBMENU", submenu);
    GuardedClassFiles guarded;
    UserFiles user(guarded.group);
    const std::filesystem::path out = sim.dir() / "out" / "register.csv";
    std::filesystem::create_directory(sim.dir() / "out");
    const Export result =
        export_register(sim.dir(), out.string(), {}, LocalTime{2026, 3, 2, {10, 0, 0, 0}, 0}, user);
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(guarded.group.raised_for("REPORT.STU"));
    EXPECT_TRUE(guarded.group.raised_for("SUBMENU"));
    EXPECT_FALSE(guarded.group.raised_for("register.csv"));
    EXPECT_GT(user.calls, 0);
    EXPECT_EQ(user.with_group, 0);
    EXPECT_FALSE(guarded.group.held());
}

TEST(GuardedFiles, AGuardedClassFileIsRewrittenInPlaceAndItsJournalEmptied) {
    SimMachine sim;
    sim.put_file("CONTROLS", format_settings(Settings{}));
    sim.put_file(journal_file_name, "");
    struct stat before {};
    ASSERT_EQ(::stat((sim.dir() / "CONTROLS").c_str(), &before), 0);
    Settings changed;
    changed.spare_setting = 7;
    Disk disk(sim.dir());
    write_settings(disk, changed);
    struct stat after {};
    ASSERT_EQ(::stat((sim.dir() / "CONTROLS").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(read_settings(disk).spare_setting, 7);
    EXPECT_EQ(std::filesystem::file_size(sim.dir() / journal_file_name), 0u);
}

TEST(GuardedFiles, AClassTheCheckRefusesCannotBeOpened) {
    SimMachine sim;
    sim.put_file("CONTROLS", format_settings(Settings{}));
    SimGroup group;
    GroupGuardedFiles files(posix_files(), group, [](const struct stat&) { return false; });
    Disk disk(sim.dir(), files);
    EXPECT_NE(failure_code_of([&] { (void)disk.read("CONTROLS"); }), 0);
    EXPECT_FALSE(group.held());
}

}  // namespace
}  // namespace clv
