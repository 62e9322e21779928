// SPDX-License-Identifier: MIT
// Key-to-echo latency through a pseudo-terminal while typing the first line of
// exercise 1, and while retyping ZINGER's words, against `cat` in raw mode on
// the same kind of pty: the time from writing a key to the first byte of the
// answer, each program and `cat` measured key by key in turn.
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

// ZINGER's words: user words of 15 different letters at game_delay 800.
const std::string zinger_word = "abcdefghijklmno";

void prepare_zinger(const std::string& dir) {
    set_zinger_controls(dir, 800);
    std::ofstream words(dir + "/USERWORD", std::ios::binary | std::ios::trunc);
    for (int n = 1; n <= 50; ++n) words << zinger_word << "\r\n";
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

    // ZINGER: the first four words retyped, all but each word's last key timed.
    prepare_zinger(dir);
    PtySession zinger({clavitor, "zinger", "--sound=off", "--printer=none"}, dir);
    expect(zinger, "Directions");
    zinger.send(" ");
    expect(zinger, "selection?");
    zinger.send("6");
    expect(zinger, "typed?");
    zinger.settle(100);
    zinger.send("1");
    expect(zinger, "begin");
    zinger.settle(100);
    std::vector<double> zinger_us;
    std::vector<double> zinger_cat_us;
    std::int64_t zinger_cpu_ns = 0;
    for (int word = 1; word <= 4; ++word) {
        zinger.clear_output();
        if (word == 1) zinger.send("2");
        expect(zinger, zinger_word);
        zinger.clear_output();
        expect(zinger, "?");
        zinger.settle(20);
        const std::int64_t cpu = zinger.cpu_ns();
        for (std::size_t i = 0; i + 1 < zinger_word.size(); ++i) {
            zinger_us.push_back(latency_us(zinger, zinger_word[i]));
            zinger_cat_us.push_back(latency_us(cat, zinger_word[i]));
        }
        zinger_cpu_ns += zinger.cpu_ns() - cpu;
        zinger.send(zinger_word.substr(zinger_word.size() - 1));
    }
    double z = median(zinger_us), zc = median(zinger_cat_us);
    std::printf("key-to-echo, retyping ZINGER's words (%zu keys): median %.1f us\n",
                zinger_us.size(), z);
    std::printf("key-to-echo, cat in raw mode on a pty: median %.1f us\n", zc);
    std::printf("added by ZINGER: %.1f us (%.3f ms); ZINGER less DRILLS: %+.3f ms\n", z - zc,
                (z - zc) / 1000, ((z - zc) - (d - c)) / 1000);
    std::printf("CPU per key: ZINGER %.1f us\n",
                zinger_cpu_ns / 1000.0 / static_cast<double>(zinger_us.size()));
    remove_dir(dir);
    return 0;
}
