// SPDX-License-Identifier: MIT
// A program run on a pseudo-terminal of 80x25 for the benchmarks: keys in,
// output collected, with the program's CPU time and peak memory from /proc.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace clv::bench {

using Clock = std::chrono::steady_clock;

class PtySession {
  public:
    // Starts `argv` in `dir` with TERM=xterm-256color, a UTF-8 locale and the
    // extra environment entries given ("NAME=value").
    PtySession(const std::vector<std::string>& argv, const std::string& dir,
               const std::vector<std::string>& env = {});
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    void send(const std::string& bytes);
    // Read what arrives until `text` has been seen in the output since the last
    // clear_output(), or `timeout_ms` passed. Whether it was seen.
    bool wait_for(const std::string& text, int timeout_ms = 10000);
    // Read until nothing arrives for `quiet_ms`.
    void settle(int quiet_ms);
    // Block until at least one byte arrives; the time it arrived.
    Clock::time_point wait_output(int timeout_ms = 2000);
    void clear_output() { m_output.clear(); }
    const std::string& output() const { return m_output; }

    pid_t pid() const { return m_pid; }
    // CPU time the program has used so far, in nanoseconds.
    std::int64_t cpu_ns() const;
    // The program's peak resident memory so far, in kB.
    long peak_rss_kb() const { return status_kb("VmHWM:"); }
    // A field of /proc/PID/status in kB ("RssAnon:").
    long status_kb(const std::string& field) const;
    // Wait for the program to end (kill it after `timeout_ms`); its exit status.
    int finish(int timeout_ms = 5000);

  private:
    // Read what is there, waiting at most `timeout_ms`; bytes read.
    std::size_t pump(int timeout_ms);

    int m_master = -1;
    pid_t m_pid = -1;
    std::string m_output;
};

// A new class directory made by `clavitor --init`; removed by the caller's
// remove_dir at the end.
std::string make_class_dir(const std::string& clavitor);
void remove_dir(const std::string& dir);
// Set the class's game_delay and turn its user words on, so ZINGER plays the
// USERWORD list the caller writes.
void set_zinger_controls(const std::string& dir, int game_delay);

double median(std::vector<double> values);

}  // namespace clv::bench
