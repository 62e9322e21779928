// SPDX-License-Identifier: MIT
// A class lock another process holds (a seat stopped with Ctrl+Z inside a
// write, a hung share): every program waits, names the situation on the bottom
// row once the wait has lasted, goes on when the lock is let go and gives the
// row back; Esc stops waiting through the program's own error handling.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/suite.h"
#include "machine/disk.h"
#include "machine/failure.h"
#include "machine/file_system.h"
#include "machine/machine.h"
#include "sim/sim_machine.h"
#include "tests/support/suite_sim.h"

namespace clv::reliability {
namespace {

// A child process holding the class lock of `dir` exclusively until release().
class LockHolder {
  public:
    explicit LockHolder(const std::filesystem::path& dir) {
        int ready[2];
        int hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0) throw std::runtime_error("pipe");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const std::string lock = (dir / lock_file_name).string();
            int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0644);
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            if (fd < 0 || ::fcntl(fd, F_OFD_SETLKW, &fl) != 0) ::_exit(1);
            char c = 'x';
            if (::write(ready[1], &c, 1) != 1) ::_exit(1);
            while (::read(hold[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        m_release = hold[1];
        char c;
        const bool held = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        if (!held) throw std::runtime_error("the child could not take the lock");
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Lets go of the lock: the child has ended when this returns.
    void release() {
        if (m_pid <= 0) return;
        ::close(m_release);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

  private:
    pid_t m_pid = -1;
    int m_release = -1;
};

const std::string notice = Machine::lock_notice;

// The class files of the disk, with a class lock that another seat holds until
// the virtual time `free_at_ms`; the tries for it are logged in virtual time.
class HeldUntil final : public ForwardingFiles {
  public:
    HeldUntil(SimMachine& sim, std::int64_t free_at_ms) : m_sim(sim), m_free_at_ms(free_at_ms) {}
    int try_lock(int fd, LockType t) override {
        tries.push_back(m_sim.time_ms());
        if (t != LockType::Unlock && m_sim.time_ms() < m_free_at_ms) {
            errno = EAGAIN;
            return -1;
        }
        return posix_files().try_lock(fd, t);
    }
    std::vector<std::int64_t> tries;

  private:
    SimMachine& m_sim;
    std::int64_t m_free_at_ms;
};

// A seat holds the lock for a few milliseconds: a waiter takes it within
// lock_retry_max_ms of its release, before the notice and after it, and tries
// no more often than every millisecond.
TEST(LockWait, AWaiterTakesTheLockSoonAfterItIsLetGo) {
    for (const std::int64_t free_at : {1, 5, 51, 120, 1000, 1999, 2010, 2500}) {
        SCOPED_TRACE(free_at);
        SimMachine sim;
        HeldUntil files(sim, free_at);
        Machine m(Edges{sim, sim, sim, sim, sim, files, sim.passwords(), sim.seat()}, sim.dir(),
                  no_programs());
        ASSERT_TRUE(test::returns([&] { m.disk().write("NOTES", "x"); }));
        EXPECT_EQ(sim.file("NOTES"), "x");
        ASSERT_GE(files.tries.size(), 2u);
        const std::int64_t taken = files.tries.back();
        EXPECT_GE(taken, free_at);
        EXPECT_LE(taken - free_at, Machine::lock_retry_max_ms);
        for (std::size_t i = 1; i < files.tries.size(); ++i) {
            EXPECT_GE(files.tries[i] - files.tries[i - 1], 1) << "try " << i;
        }
        EXPECT_EQ(m.screen().row_text(25).find("Another seat"), std::string::npos);
    }
}

TEST(LockWait, EveryProgramNamesAHeldLockThenGoesOnWhenItIsLetGo) {
    const ProgramRegistry suite = suite_registry();
    for (const auto& entry : suite.entries()) {
        SCOPED_TRACE(entry.short_name);
        test::SuiteSim t(suite_registry());
        t.install_data();
        LockHolder holder(t.sim.dir());
        std::int64_t shown_ms = -1;
        std::string row_before;
        t.sim.on_present([&](const Screen& screen, std::int64_t now_ms) {
            if (shown_ms < 0 && row_trimmed(screen, 25) == notice) {
                shown_ms = now_ms;
                holder.release();
            }
        });
        t.run(entry.short_name);
        EXPECT_TRUE(t.waiting() || !t.switched_to().empty());
        EXPECT_GE(shown_ms, Machine::lock_notice_after_ms);
        EXPECT_LT(shown_ms, Machine::lock_notice_after_ms + 200);
        // The program went on past its first read, and the row is its own again.
        EXPECT_FALSE(t.has("Another seat")) << t.dump();
        EXPECT_FALSE(t.has("computer error")) << t.dump();
    }
}

TEST(LockWait, TheRowUnderTheNoticeComesBackAsItWas) {
    test::SuiteSim t(suite_registry());
    t.install_data();
    Screen& screen = t.machine().screen();
    screen.locate(25, 1);
    screen.color(15, 1);
    screen.print("the program's own bottom row", End::Stay);
    const std::string before = screen.row_text(25);
    const Cell colour = screen.cell(25, 3);
    screen.locate(12, 40);
    LockHolder holder(t.sim.dir());
    bool seen = false;
    t.sim.on_present([&](const Screen& s, std::int64_t) {
        if (!seen && row_trimmed(s, 25) == notice) {
            seen = true;
            holder.release();
        }
    });
    EXPECT_TRUE(test::returns([&] { t.machine().disk().read("CONTROLS"); }));
    EXPECT_TRUE(seen);
    EXPECT_EQ(screen.row_text(25), before);
    EXPECT_EQ(screen.cell(25, 3), colour);
    EXPECT_EQ(screen.row(), 12);
    EXPECT_EQ(screen.col(), 40);
}

// Esc once the notice shows: failure 71, which DRILLS answers with its
// drive-not-ready message and a key, as for a drive that does not answer.
TEST(LockWait, EscStopsWaitingThroughTheProgramsErrorHandler) {
    test::SuiteSim t(suite_registry());
    t.install_data();
    LockHolder holder(t.sim.dir());
    t.key(keys::esc);
    t.run("drills");
    EXPECT_TRUE(t.waiting());
    EXPECT_TRUE(t.has("Insert keyboarding disk and close flap on drive.")) << t.dump();
    EXPECT_FALSE(t.has("Another seat")) << t.dump();
    EXPECT_GE(t.time_ms(), Machine::lock_notice_after_ms);
}

TEST(LockWait, AnEscTakenInBeforeTheWaitStopsItAndTheKeysAfterItStay) {
    SimMachine sim;
    sim.set_idle_cap_ms(10000);
    Machine& m = sim.machine();
    LockHolder holder(sim.dir());
    sim.key(keys::esc, 0);
    sim.key("a", 0);
    sim.key("b", 10);
    ASSERT_TRUE(m.key_waiting());  // the Esc is in the queue
    try {
        m.disk().write("NOTES", "x");
        ADD_FAILURE() << "the write did not stop at the Esc";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.code(), fail::not_ready);
    }
    EXPECT_EQ(m.get_key(), "a");
    EXPECT_EQ(m.get_key(), "b");
}

}  // namespace
}  // namespace clv::reliability
