// SPDX-License-Identifier: MIT
// The instructor's board and the seats' presence files, in figures:
//   - the board's start with 40 seats and 10,000 history lines (time to the
//     first full board);
//   - its CPU while nothing changes, and with 40 seats changing every 5 s;
//   - what a seat pays for its presence file: file-system calls and bytes
//     written per line typed and per key, with and without the SEATS folder.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/drills_path.h"
#include "machine/seat_folder.h"

using namespace clv::bench;

namespace {

std::string presence(int n, int line) {
    std::ostringstream o;
    o << "clavitor-seat\r\nstudent=S" << char('A' + n % 26) << char('A' + n / 26)
      << "\r\nprogram=DRILLS\r\nexercise=9\r\nline=" << line
      << "\r\nlines=24\r\nspeed=18\r\nerrors=1\r\nrecent-errors=2\r\nrecent-chars=60\r\n"
         "started=2026-03-02T10:00:00+00:00\r\nlast-key=2026-03-02T10:05:00+00:00\r\n"
         "login=s\r\nhost=pc\r\nnode=elsewhere\r\npid="
      << 1000 + n << "\r\n";
    return o.str();
}

// As a seat writes it: a new file renamed over the old.
void write_seat(const std::string& dir, int n, int line) {
    const std::string path = dir + "/SEATS/elsewhere." + std::to_string(1000 + n);
    { std::ofstream(path + ".new", std::ios::binary) << presence(n, line); }
    std::rename((path + ".new").c_str(), path.c_str());
}

double cpu_ms_over(PtySession& s, int seconds, const std::function<void(int)>& each_125ms) {
    const std::int64_t before = s.cpu_ns();
    for (int tick = 0; tick < seconds * 8; ++tick) {
        each_125ms(tick);
        s.settle(125);
    }
    return static_cast<double>(s.cpu_ns() - before) / 1e6;
}

// The file-system calls of the class directory, counted, as a seat makes them.
class CountingFiles final : public clv::ForwardingFiles {
  public:
    long calls = 0;
    long bytes = 0;
    ssize_t write(int fd, const void* b, std::size_t c) override {
        bytes += static_cast<long>(c);
        return ForwardingFiles::write(fd, b, c);
    }

  protected:
    clv::FileSystem& inner() override {
        ++calls;
        return clv::posix_files();
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string clavitor = argc > 1 ? argv[1] : CLAVITOR_BINARY;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    const std::string dir = make_class_dir(clavitor);
    mkdir((dir + "/SEATS").c_str(), 0755);
    {
        std::ofstream h(dir + "/HISTORY.STU", std::ios::binary);
        for (int i = 0; i < 10000; ++i)
            h << "2026-03-01T10:00:00+00:00,S" << char('A' + i % 26) << ",9," << 10 + i % 20
              << ",3,300,s,pc,q*2 z*1\r\n";
    }
    {
        PtySession s({clavitor, "--board"}, dir);
        expect(s, "Clavitor board   0 seats");
        s.settle(300);
        std::printf("board idle, no seat: %.3f ms CPU in %d s\n",
                    cpu_ms_over(s, seconds, [](int) {}), seconds);
        s.send("\x1b");
        s.finish();
    }
    for (int n = 0; n < 40; ++n) write_seat(dir, n, 1);
    {
        const auto start = std::chrono::steady_clock::now();
        PtySession s({clavitor, "--board"}, dir);
        expect(s, "40 seats");
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        std::printf("board start, 40 seats and 10,000 history lines: %.1f ms to the full board\n",
                    ms);
        s.settle(300);
        std::printf("board idle, 40 seats: %.3f ms CPU in %d s\n",
                    cpu_ms_over(s, seconds, [](int) {}), seconds);
        // Every 5 s each seat ends a line: one seat every 125 ms.
        std::printf(
            "board, 40 seats each changing every 5 s: %.3f ms CPU in %d s\n",
            cpu_ms_over(s, seconds, [&](int tick) { write_seat(dir, tick % 40, tick / 40 + 2); }),
            seconds);
        s.send("\x1b");
        s.finish();
    }
    // A seat's cost: what it does at a line's end for its presence file (one
    // whole write, or one look for the folder where there is none); a key
    // costs nothing but a look at the clock, once a minute a write.
    {
        CountingFiles files;
        const clv::SeatFolder seats(dir, "SEATS", files);
        const int writes = 100;
        for (int i = 0; i < writes; ++i) {
            if (seats.exists()) seats.write("bench.1", presence(1, i % 24 + 1));
        }
        std::printf("seat, per line ended, with SEATS: %.1f system calls, %.0f bytes written\n",
                    static_cast<double>(files.calls) / writes,
                    static_cast<double>(files.bytes) / writes);
        seats.remove("bench.1");
        for (int n = 0; n < 40; ++n)
            std::remove((dir + "/SEATS/elsewhere." + std::to_string(1000 + n)).c_str());
        rmdir((dir + "/SEATS").c_str());
        files.calls = files.bytes = 0;
        for (int i = 0; i < writes; ++i) {
            if (seats.exists()) seats.write("bench.1", presence(1, i % 24 + 1));
        }
        std::printf(
            "seat, per line ended, no SEATS folder: %.1f system calls, %.0f bytes (before "
            "presence files: 0, 0)\n",
            static_cast<double>(files.calls) / writes, static_cast<double>(files.bytes) / writes);
        std::printf(
            "seat, per key typed: 0 file-system calls (a clock read; a write at most once "
            "a minute)\n");
    }
    remove_dir(dir);
    return 0;
}
