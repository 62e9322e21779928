// SPDX-License-Identifier: MIT
// The signal handlers set a flag and write one byte to a pipe (any thread may
// take the signal; the pipe wakes the main thread's wait), the waits notice and
// unwind, and the terminal is restored on the way out. Only a second ending
// signal acts in the handler itself.
#include "real/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace clv::real {

namespace {

volatile sig_atomic_t g_ending = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_stop = 0;
int g_pipe[2] = {-1, -1};

// Ctrl+C, Ctrl+\, a kill and a hang-up: each gives the terminal back first.
constexpr int ending_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr std::size_t ending_count = std::size(ending_signals);

// Set before the handlers may use them, never changed while they may.
termios g_modes{};
char g_leave_text[256];
std::size_t g_leave_length = 0;
volatile sig_atomic_t g_restore_armed = 0;
struct sigaction g_old[ending_count];
struct sigaction g_old_winch;
struct sigaction g_old_tstp;

void notify() {
    int saved = errno;
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}

void on_ending(int sig) {
    if (g_ending == 0) {
        g_ending = sig;
        notify();
        return;
    }
    // The first one was not acted on: the program is stuck outside any wait.
    if (g_restore_armed != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &g_modes);
        [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, g_leave_text, g_leave_length);
    }
    _exit(128 + sig);
}

void on_resize(int) {
    g_resized = 1;
    notify();
}

void on_stop(int) {
    g_stop = 1;
    notify();
}

void catch_stop() {
    struct sigaction sa {};
    sa.sa_handler = on_stop;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &sa, nullptr);
}

}  // namespace

SignalWatch::SignalWatch() {
    g_ending = 0;
    g_resized = 0;
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    // Restarted calls keep ncurses' writes whole; the waits (poll) return early
    // all the same and look at the flags.
    struct sigaction sa {};
    sa.sa_handler = on_ending;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < ending_count; ++i) sigaction(ending_signals[i], &sa, &g_old[i]);
    sa.sa_handler = on_resize;
    sigaction(SIGWINCH, &sa, &g_old_winch);
    // The stop is ours too, unless the shell has it ignored (no job control):
    // the terminal library then leaves it alone, and does not switch its own
    // handler off and on around every screen update, two system calls a key.
    g_stop = 0;
    sigaction(SIGTSTP, nullptr, &g_old_tstp);
    if (g_old_tstp.sa_handler != SIG_IGN) catch_stop();
}

SignalWatch::~SignalWatch() {
    g_restore_armed = 0;
    for (std::size_t i = 0; i < ending_count; ++i) sigaction(ending_signals[i], &g_old[i], nullptr);
    sigaction(SIGWINCH, &g_old_winch, nullptr);
    sigaction(SIGTSTP, &g_old_tstp, nullptr);
    for (int& fd : g_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int SignalWatch::fd() const { return g_pipe[0]; }

void SignalWatch::set_emergency_restore(const termios& modes, const std::string& leave_text) {
    g_restore_armed = 0;
    g_modes = modes;
    g_leave_length = std::min(leave_text.size(), sizeof g_leave_text);
    std::memcpy(g_leave_text, leave_text.data(), g_leave_length);
    g_restore_armed = 1;
}

void SignalWatch::clear_emergency_restore() { g_restore_armed = 0; }

void SignalWatch::drain() {
    char buf[64];
    while (g_pipe[0] >= 0 && read(g_pipe[0], buf, sizeof buf) > 0) {
    }
}

int SignalWatch::ending_signal() const { return g_ending; }

bool SignalWatch::take_resize() {
    if (g_resized == 0) return false;
    g_resized = 0;
    return true;
}

bool SignalWatch::take_stop() {
    if (g_stop == 0) return false;
    g_stop = 0;
    return true;
}

void SignalWatch::stop_now() {
    // Stop with the default action, then catch the next stop again.
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    catch_stop();
}

void SignalWatch::reraise_ending_signal() {
    int sig = g_ending;
    if (sig == 0) return;
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

}  // namespace clv::real
