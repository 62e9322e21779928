// SPDX-License-Identifier: MIT
// A class shared by two student accounts of one group: each records a result,
// both results are there, and the files keep their group and mode.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/class_init.h"
#include "app/cli.h"
#include "classdir/progress.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv::reliability {
namespace {

constexpr const char* group_name = "clvtestclass";
const char* const account_names[] = {"clvtesta", "clvtestb"};

// True only when the shell ran the command and it exited with 0. The callers below ignore the
// result.
bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// The two accounts and their group, made for the test and removed after it.
struct Accounts {
    bool ready = false;
    gid_t gid = 0;
    uid_t uid[2] = {0, 0};

    // A failed groupadd or useradd is not an error in itself, since the group or account may be
    // left from a stopped run. The lookups afterwards decide whether `ready` is set.
    Accounts() {
        run(std::string("groupadd ") + group_name + " 2>/dev/null");
        for (const char* name : account_names) {
            run(std::string("useradd -M -N -g ") + group_name + " " + name + " 2>/dev/null");
        }
        const struct group* g = ::getgrnam(group_name);
        const passwd* a = ::getpwnam(account_names[0]);
        const passwd* b = ::getpwnam(account_names[1]);
        if (!g || !a || !b) return;
        gid = g->gr_gid;
        uid[0] = a->pw_uid;
        uid[1] = b->pw_uid;
        ready = true;
    }
    // Runs even when `ready` is false, so a half-made set is removed too. The accounts go first,
    // because groupdel refuses a group that is still some user's primary group.
    ~Accounts() {
        for (const char* name : account_names) run(std::string("userdel ") + name + " 2>/dev/null");
        run(std::string("groupdel ") + group_name + " 2>/dev/null");
    }
};

// As account `uid` of `group` alone: record `result` for `name`.
int record_as(uid_t uid, gid_t group, const std::filesystem::path& dir, const std::string& name,
              Slot result) {
    // The child leaves only through _exit, so it never returns into the test runner. Its exit code
    // carries the outcome: 0 recorded, 2 no entry for the name, 4 the switch of account failed, 10
    // and up a Failure, so code 71 comes back as 81.
    pid_t pid = ::fork();
    if (pid == 0) {
        // setuid comes last: once root is given up, the process could no longer set its groups.
        if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(uid) != 0) ::_exit(4);
        ::umask(022);  // the usual one, which would make files 0644
        try {
            Disk disk(dir);
            int entry = 0;
            update_progress(disk,
                            [&](StudentTable& t) { entry = record_into(t, {name}, name, result); });
            ::_exit(entry != 0 ? 0 : 2);
        } catch (const Failure& f) {
            ::_exit(10 + f.code() % 100);
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // -1 stands for a child ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SharedClass, TwoAccountsOfOneGroupRecordIntoOneClass) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to create two test accounts";
    Accounts accounts;
    if (!accounts.ready) GTEST_SKIP() << "useradd or groupadd could not create the test accounts";

    // mkdtemp replaces the six X's in place, so `pattern` holds the real path only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "clavitor-lab-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    const std::filesystem::path dir = root / "room12";
    // mkdtemp makes the folder 0700, which would keep the two accounts from reaching `room12`.
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.c_str(), 0775), 0);
    ASSERT_EQ(::chown(dir.c_str(), 0, accounts.gid), 0);
    // The leading 2 is the set-group-ID bit: files created here take the directory's group. The
    // group's write bit lets the accounts create files, and chmod, unlike mkdir, is not cut down
    // by the umask.
    ASSERT_EQ(::chmod(dir.c_str(), 02775), 0);
    ASSERT_EQ(init_class_dir(dir.string(), CLAVITOR_SOURCE_DATA_DIR), std::nullopt);

    EXPECT_EQ(record_as(accounts.uid[0], accounts.gid, dir, "ANNA", Slot{3, 21, 1}), 0);
    EXPECT_EQ(record_as(accounts.uid[1], accounts.gid, dir, "BERT", Slot{5, 18, 2}), 0);
    // A second result for ANNA, after BERT's, must land in her next slot and leave his entry
    // alone.
    EXPECT_EQ(record_as(accounts.uid[0], accounts.gid, dir, "ANNA", Slot{4, 22, 0}), 0);

    Disk disk(dir);
    const StudentTable t = read_progress(disk);
    EXPECT_EQ(t[0].name, "ANNA");
    EXPECT_EQ(t[0].slots[0], (Slot{3, 21, 1}));
    EXPECT_EQ(t[0].slots[1], (Slot{4, 22, 0}));
    EXPECT_EQ(t[1].name, "BERT");
    EXPECT_EQ(t[1].slots[0], (Slot{5, 18, 2}));
    for (const char* name : {progress_file, lock_file_name}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_gid, accounts.gid) << name;
        // The mask drops the file type bits. Group write must be there despite the children's
        // umask.
        EXPECT_EQ(st.st_mode & 0777, 0664u) << name;
    }
    struct stat report {};
    ASSERT_EQ(::stat((dir / progress_file).c_str(), &report), 0);
    EXPECT_EQ(report.st_uid, accounts.uid[0]) << "the last writer owns the file";

    // With an error code passed in, a failed removal does not throw.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

}  // namespace
}  // namespace clv::reliability
