// Key-to-echo latency through a pseudo-terminal while typing the first line of
// exercise 1, against `cat` in raw mode on the same kind of pty: the time from
// writing a key to the first byte of the answer.
#include <cstdio>
#include <fstream>

#include "drills_path.h"

using namespace clv::bench;

namespace {

std::vector<double> latencies_us(PtySession& s, const std::string& keys) {
    std::vector<double> out;
    for (char k : keys) {
        s.settle(20);
        Clock::time_point sent = Clock::now();
        s.send(std::string(1, k));
        Clock::time_point answered = s.wait_output();
        out.push_back(std::chrono::duration<double, std::micro>(answered - sent).count());
    }
    return out;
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
        if (line.size() > 40) line.resize(40);
        line.pop_back();
    }
    std::vector<double> drills_us;
    {
        PtySession s({clavitor, "drills", "--sound=off", "--printer=none"}, dir);
        drills_to_main_menu(s);
        s.send("a");
        s.settle(100);
        s.clear_output();
        s.send("a");
        expect(s, "Exercise");
        s.send(" ");
        expect(s, "Line");
        drills_us = latencies_us(s, line);
    }
    std::vector<double> cat_us;
    {
        PtySession s({"/bin/sh", "-c", "stty raw -echo; echo go; exec cat"}, dir);
        expect(s, "go");
        cat_us = latencies_us(s, line);
    }
    double d = median(drills_us), c = median(cat_us);
    std::printf("key-to-echo, typing an exercise line (%zu keys): median %.1f us\n",
                drills_us.size(), d);
    std::printf("key-to-echo, cat in raw mode on a pty: median %.1f us\n", c);
    std::printf("added by clavitor: %.1f us (%.3f ms)\n", d - c, (d - c) / 1000);
    remove_dir(dir);
    return 0;
}
