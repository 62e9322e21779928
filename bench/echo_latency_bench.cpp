// Key-to-echo latency through a pseudo-terminal while typing the first line of
// exercise 1, against `cat` in raw mode on the same kind of pty: the time from
// writing a key to the first byte of the answer, the two measured in turn.
#include <cstdio>
#include <fstream>

#include "bench/drills_path.h"

using namespace clv::bench;

namespace {

double latency_us(PtySession& s, char key) {
    s.settle(10);
    Clock::time_point sent = Clock::now();
    s.send(std::string(1, key));
    Clock::time_point answered = s.wait_output();
    return std::chrono::duration<double, std::micro>(answered - sent).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string clavitor = argc > 1 ? argv[1] : CLAVITOR_BINARY;
    std::string dir = make_class_dir(clavitor);
    std::string line;
    {
        std::ifstream lesson(dir + "/BEGa");
        std::getline(lesson, line);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // All but the last key: the line stays open.
        line.pop_back();
    }
    PtySession drills({clavitor, "drills", "--sound=off", "--printer=none"}, dir);
    drills_to_main_menu(drills);
    drills.send("a");
    drills.settle(100);
    drills.clear_output();
    drills.send("a");
    expect(drills, "Exercise");
    drills.send(" ");
    expect(drills, "Line");
    PtySession cat({"/bin/sh", "-c", "stty raw -echo; echo go; exec cat"}, dir);
    expect(cat, "go");
    // Key by key in turn, so both see the same load on the machine.
    std::vector<double> drills_us;
    std::vector<double> cat_us;
    std::int64_t drills_cpu_ns = drills.cpu_ns();
    std::int64_t cat_cpu_ns = cat.cpu_ns();
    for (char k : line) {
        drills_us.push_back(latency_us(drills, k));
        cat_us.push_back(latency_us(cat, k));
    }
    drills_cpu_ns = drills.cpu_ns() - drills_cpu_ns;
    cat_cpu_ns = cat.cpu_ns() - cat_cpu_ns;
    double d = median(drills_us), c = median(cat_us);
    std::printf("key-to-echo, typing an exercise line (%zu keys): median %.1f us\n",
                drills_us.size(), d);
    std::printf("key-to-echo, cat in raw mode on a pty: median %.1f us\n", c);
    std::printf("added by clavitor: %.1f us (%.3f ms)\n", d - c, (d - c) / 1000);
    std::printf("CPU per key: clavitor %.1f us, cat %.1f us\n",
                drills_cpu_ns / 1000.0 / static_cast<double>(line.size()),
                cat_cpu_ns / 1000.0 / static_cast<double>(line.size()));
    remove_dir(dir);
    return 0;
}
