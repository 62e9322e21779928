// SPDX-License-Identifier: MIT
// Pseudo-terminal sessions for the benchmarks.
#include "bench/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace clv::bench {

// Runs a program as a child on its own pseudo-terminal and lets a benchmark play the user. Keys go
// in through send, while the waiting methods all read through pump, which appends to one output
// buffer that wait_for searches. CPU time and memory are read from /proc by the child's pid, so
// they need the child still unreaped. The free functions prepare and remove the class directory
// the child runs in and reduce the measured times.
PtySession::PtySession(const std::vector<std::string>& argv, const std::string& dir,
                       const std::vector<std::string>& env) {
    if (argv.empty()) throw std::runtime_error("nothing to run");
    // The child changes directory first: a relative program path is taken from
    // here, where it was given.
    std::vector<std::string> run = argv;
    if (run[0].find('/') != std::string::npos) run[0] = std::filesystem::absolute(run[0]).string();
    // Checked before the fork because a failed execv in the child could be seen here only as exit
    // status 127.
    if (access(run[0].c_str(), X_OK) != 0) {
        throw std::runtime_error("cannot run " + run[0] + ": " + std::strerror(errno));
    }
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    m_pid = forkpty(&m_master, nullptr, nullptr, &ws);
    if (m_pid < 0) throw std::runtime_error("forkpty failed");
    if (m_pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        // putenv keeps the pointer it is given instead of copying the text, so each entry gets its
        // own allocation.
        for (const std::string& e : env) putenv(strdup(e.c_str()));
        std::vector<char*> args;
        args.reserve(run.size() + 1);
        for (const std::string& a : run) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // _exit skips the exit handlers and stdio buffers inherited from the benchmark, which
        // would otherwise run or be flushed a second time.
        _exit(127);
    }
    // pump reads until nothing is left; on a blocking descriptor its last read would hang.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
    // finish sets m_pid to -1 once it has reaped the child, so an ended program is not signalled
    // or waited for again here.
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_master >= 0) close(m_master);
}

void PtySession::send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(m_master, bytes.data() + done, bytes.size() - done);
        // A short write moves on by what was taken. A full terminal buffer or an interrupted call
        // is tried again, and other errors drop the remaining bytes.
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
    }
}

// The timeout covers only the wait for the first bytes; after that it takes whatever is ready
// without waiting. The result is 0 on a timeout and also when the child's side has closed.
std::size_t PtySession::pump(int timeout_ms) {
    pollfd pfd{m_master, POLLIN, 0};
    if (poll(&pfd, 1, timeout_ms) <= 0) return 0;
    char buf[65536];
    std::size_t total = 0;
    for (;;) {
        ssize_t n = read(m_master, buf, sizeof buf);
        if (n <= 0) break;
        m_output.append(buf, static_cast<std::size_t>(n));
        total += static_cast<std::size_t>(n);
    }
    return total;
}

// Searches the whole buffer each time, so text split over two reads is found, and text already
// there succeeds at once. Call clear_output first to wait for a new appearance.
bool PtySession::wait_for(const std::string& text, int timeout_ms) {
    Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (m_output.find(text) == std::string::npos) {
        // The remaining time is worked out afresh from one fixed end, so a steady trickle of
        // output cannot stretch the timeout.
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pump(static_cast<int>(left));
    }
    return true;
}

void PtySession::settle(int quiet_ms) {
    // Every arrival starts the quiet period again: with 100 ms, output at 0, 60 and 120 ms ends
    // the wait at about 220 ms.
    while (pump(quiet_ms) > 0) {
    }
}

Clock::time_point PtySession::wait_output(int timeout_ms) {
    pollfd pfd{m_master, POLLIN, 0};
    poll(&pfd, 1, timeout_ms);
    // The time is taken before pump, so copying the output does not count as latency. After a
    // timeout it is simply the moment the wait ended.
    Clock::time_point at = Clock::now();
    pump(0);
    return at;
}

std::int64_t PtySession::cpu_ns() const {
    // Every thread's time on a CPU (SDL's audio thread too).
    std::int64_t total = 0;
    std::error_code ec;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(m_pid) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        long long ns = 0;
        // The first number in schedstat is the thread's time on a CPU in nanoseconds.
        if (in >> ns) total += ns;
    }
    return total;
}

long PtySession::status_kb(const std::string& field) const {
    std::ifstream in("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // rfind from position 0 matches only at the start of the line. atol skips the blanks after
        // the field name and stops at the unit, so "VmHWM:   5120 kB" gives 5120.
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
    }
    return -1;
}

int PtySession::finish(int timeout_ms) {
    Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    int status = 0;
    while (Clock::now() < end) {
        // Output is still drained while waiting, because a program blocked on writing to a full
        // terminal could not end.
        pump(10);
        pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_pid = -1;
            // This is the raw wait status: an exit code of 1 comes back as 256 until WEXITSTATUS
            // decodes it.
            return status;
        }
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return status;
}

std::string make_class_dir(const std::string& clavitor) {
    char tmpl[] = "/tmp/clv-bench-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    std::string dir = std::string(tmpl) + "/class";
    std::string cmd = "'" + clavitor + "' --init '" + dir + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("clavitor --init failed");
    return dir;
}

void remove_dir(const std::string& dir) {
    std::error_code ec;
    // Deletes the parent too, since make_class_dir puts "class" inside its own temporary folder.
    // Pass only a path from there; another path would lose its siblings.
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path(), ec);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    // An even count averages the middle two: 1, 2, 3, 10 gives 2.5. Sorting works on a copy, so
    // the caller keeps its order.
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void set_zinger_controls(const std::string& dir, int game_delay) {
    std::ifstream in(dir + "/CONTROLS", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string controls = bytes.str();
    // ..."QUORb",game_delay,drill_delay,user_words_on,user_exams_on
    std::size_t tag = controls.find("\"QUORb\",");
    if (tag == std::string::npos) throw std::runtime_error("unexpected CONTROLS");
    // The tag is 8 characters long, so this is the first digit of game_delay.
    std::size_t delay = tag + 8;
    std::size_t comma = controls.find(',', delay);
    controls.replace(delay, comma - delay, std::to_string(game_delay));
    // Searched after the replacement, as a delay of another length shifts what follows. In
    // "QUORb",800,300,0,1 with the tag at 0, the commas at 11 and 15 lead to the flag at 16.
    std::size_t user_words = controls.find(',', controls.find(',', delay) + 1) + 1;
    controls[user_words] = '1';
    std::ofstream(dir + "/CONTROLS", std::ios::binary | std::ios::trunc) << controls;
}

}  // namespace clv::bench
