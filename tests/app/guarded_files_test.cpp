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
class UserFiles final : public FileSystem {
  public:
    explicit UserFiles(const SimGroup& group) : m_group(group) {}
    int calls = 0;
    int with_group = 0;

    int open_at(int d, const char* n, int f, mode_t m) override {
        return note().open_at(d, n, f, m);
    }
    int open_temp(int d, std::string_view f, std::string& t) override {
        return note().open_temp(d, f, t);
    }
    ssize_t read(int fd, void* b, std::size_t c) override { return note().read(fd, b, c); }
    ssize_t write(int fd, const void* b, std::size_t c) override { return note().write(fd, b, c); }
    ssize_t pread(int fd, void* b, std::size_t c, off_t o) override {
        return note().pread(fd, b, c, o);
    }
    int ftruncate(int fd, off_t l) override { return note().ftruncate(fd, l); }
    int fsync(int fd) override { return note().fsync(fd); }
    int close(int fd) override { return note().close(fd); }
    int fstat(int fd, struct stat* st) override { return note().fstat(fd, st); }
    int stat_at(int d, const char* n, struct stat* st) override { return note().stat_at(d, n, st); }
    int access_at(int d, const char* n, int m) override { return note().access_at(d, n, m); }
    int link_at(int fd, int d, const char* n) override { return note().link_at(fd, d, n); }
    int rename_at(int d, const char* f, const char* t) override {
        return note().rename_at(d, f, t);
    }
    int unlink_at(int d, const char* n) override { return note().unlink_at(d, n); }
    int fchmod(int fd, mode_t m) override { return note().fchmod(fd, m); }
    int fchown(int fd, uid_t o, gid_t g) override { return note().fchown(fd, o, g); }
    int lock(int fd, LockType t) override { return note().lock(fd, t); }
    int try_lock(int fd, LockType t) override { return note().try_lock(fd, t); }
    std::vector<std::string> list(int d) override { return note().list(d); }

  private:
    FileSystem& note() {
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
