// SPDX-License-Identifier: MIT
// The terminal's key reads on a pseudo-terminal that stands in for standard
// input and output: the bytes a test types there are what a student typed.
#include "real/curses_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "real/lock_keys.h"
#include "real/real_clock.h"
#include "real/signals.h"

namespace clv::real {
namespace {

// A pseudo-terminal of 80x25 on standard input and output while it lives; what
// the terminal writes to it is read and dropped, so its buffer never fills.
class Pty {
  public:
    Pty() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) return;
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        ioctl(m_master, TIOCSWINSZ, &ws);
        const int slave = open(ptsname(m_master), O_RDWR | O_NOCTTY);
        if (slave < 0) return;
        std::fflush(stdout);
        m_saved_in = dup(STDIN_FILENO);
        m_saved_out = dup(STDOUT_FILENO);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        close(slave);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_ok = true;
    }
    ~Pty() {
        if (m_ok) {
            std::fflush(stdout);
            dup2(m_saved_in, STDIN_FILENO);
            dup2(m_saved_out, STDOUT_FILENO);
            close(m_saved_in);
            close(m_saved_out);
        }
        if (m_master >= 0) close(m_master);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool ok() const { return m_ok; }
    void type(std::string_view bytes) {
        drain();
        ASSERT_EQ(write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void drain() { output(); }
    // What the terminal has written to it since it was last read.
    std::string output() {
        std::string all;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(m_master, buffer, sizeof buffer)) > 0) all.append(buffer, n);
        return all;
    }

  private:
    int m_master = -1;
    int m_saved_in = -1;
    int m_saved_out = -1;
    bool m_ok = false;
};

struct TerminalOnPty : testing::Test {
    TerminalOnPty() { setenv("TERM", "xterm", 1); }
    Pty pty;
    SignalWatch signals;
    RealClock clock{signals};
    LockKeys locks{nullptr};
    std::optional<CursesTerminal> terminal;

    void SetUp() override {
        ASSERT_TRUE(pty.ok()) << "no pseudo-terminal";
        terminal.emplace(signals, clock, locks, Charset::Ascii);
    }
    void TearDown() override {
        pty.drain();
        terminal.reset();
    }
    // A pause that reads no keys.
    void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    // A read without waiting, as the machine's: the first key it takes in.
    std::optional<Key> read_key() {
        KeyQueue keys;
        if (!terminal->take_keys(keys, Look::Keyboard)) return std::nullopt;
        return keys.front();
    }
};

TEST_F(TerminalOnPty, AReadWithoutWaitingSeesALoneEscTypedBeforeIt) {
    pty.type("\033");
    pause_ms(100);
    const std::int64_t began = clock.now_us();
    const std::optional<Key> key = read_key();
    const std::int64_t took = clock.now_us() - began;
    ASSERT_TRUE(key.has_value()) << "the Esc typed during the pause was not seen";
    EXPECT_EQ(*key, keys::esc);
    // It waited out the escape delay, and no more than that by much.
    EXPECT_GE(took, KeyInput::escape_delay_us);
    EXPECT_LT(took, 20 * KeyInput::escape_delay_us);
    // The Esc is read once.
    EXPECT_FALSE(read_key().has_value());
}

TEST_F(TerminalOnPty, TheRestOfASequenceWithinTheEscapeDelayMakesItsKey) {
    pty.type("\033");
    pause_ms(50);
    // The rest comes while the read that found the ESC waits for it.
    std::thread rest([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pty.type("[A");
    });
    const std::optional<Key> key = read_key();
    rest.join();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(*key, keys::up);
    EXPECT_FALSE(read_key().has_value());
}

TEST_F(TerminalOnPty, KeysAreDecodedIntoTheCallersQueueAndOnlyNewOnesEndAWait) {
    // The queue holds a key typed earlier (as while the class lock is awaited).
    KeyQueue keys{"q"};
    pty.type("ab\033[A");
    pause_ms(20);
    ASSERT_TRUE(terminal->take_keys(keys, Look::Keyboard));
    const KeyQueue all_typed{"q", "a", "b", keys::up};
    EXPECT_EQ(keys, all_typed);
    // A wait with keys in the queue but none coming lasts until its deadline.
    const std::int64_t began = clock.now_us();
    terminal->wait(Wake::Key, clock.now_ms() + 40, keys);
    EXPECT_GE(clock.now_us() - began, 39000);
    EXPECT_EQ(keys, all_typed);
    // A key that comes ends it, appended behind them.
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pty.type("c");
    });
    terminal->wait(Wake::Key, clock.now_ms() + 5000, keys);
    later.join();
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys.back(), "c");
}

// Mouse reporting left on by another program is switched off, and the keypad
// is in application mode, as soon as the terminal is taken, not with the first
// update (nor only at exit); leaving switches the keypad back to local mode.
TEST_F(TerminalOnPty, TakingTheTerminalSendsMouseOffAndKeypadModeAtOnce) {
    const std::string keypad_on = "\033[?1h\033=";
    const std::string keypad_off = "\033[?1l\033>";
    const std::string taken = pty.output();
    EXPECT_NE(taken.find("\033[?1000l\033[?1002l\033[?1003l"), std::string::npos);
    const std::size_t on = taken.rfind(keypad_on);
    ASSERT_NE(on, std::string::npos);
    const std::size_t off = taken.rfind(keypad_off);
    EXPECT_TRUE(off == std::string::npos || off < on) << "the keypad is left in local mode";
    terminal.reset();
    const std::string left = pty.output();
    EXPECT_NE(left.find(keypad_off), std::string::npos);
    EXPECT_EQ(left.find(keypad_on), std::string::npos);
}

// A program stuck outside any wait ends at the second Ctrl+C with the
// terminal given back as far as a signal handler can: the keypad too.
TEST_F(TerminalOnPty, ASecondInterruptGivesTheKeypadBack) {
    pty.output();
    EXPECT_EXIT(
        {
            raise(SIGINT);
            raise(SIGINT);
        },
        testing::ExitedWithCode(128 + SIGINT), "");
    const std::string left = pty.output();
    EXPECT_NE(left.find("\033[?1l\033>"), std::string::npos);
    EXPECT_NE(left.find("\033[?1049l"), std::string::npos);
}

}  // namespace
}  // namespace clv::real
