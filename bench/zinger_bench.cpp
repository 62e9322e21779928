// SPDX-License-Identifier: MIT
// ZINGER on a pseudo-terminal at game_delay 800, drill 6 with user words made
// for measuring: how late each of the first 25 flashes ends against its
// deadline (word shown to "? " on the pty, less the flash time), and the CPU
// used in 10 s while a word of the Wacko stage waits for its first key.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/drills_path.h"

using namespace clv::bench;

namespace {

constexpr int game_delay = 800;
const std::string wacko_word = "zzzzzzzzzzzzzzz";  // 15 characters: 20 s to type

// Flash time of position n (1-25) at game_delay 800.
double flash_ms(int n) {
    if (n <= 4) return game_delay;
    if (n <= 9) return game_delay * 0.84;
    if (n <= 19) return game_delay * 0.65;
    if (n <= 24) return game_delay * 0.5;
    return game_delay * 0.42;
}

// Word n (1-25) of the list: its letter four times, so each word differs from
// the one before in every column and the terminal is sent all of it.
std::string word(int n) { return std::string(4, static_cast<char>('a' + n - 1)); }

void prepare_class(const std::string& dir) {
    set_zinger_controls(dir, game_delay);

    std::ofstream words(dir + "/USERWORD", std::ios::binary | std::ios::trunc);
    for (int n = 1; n <= 25; ++n) words << word(n) << "\r\n";
    words << wacko_word << "\r\n";
    for (int n = 27; n <= 50; ++n) words << "zz\r\n";
}

// Until `text` is in the output read since the last clear; when the chunk that
// completed it arrived.
Clock::time_point arrival_of(PtySession& s, const std::string& text) {
    Clock::time_point at = Clock::now();
    Clock::time_point end = at + std::chrono::seconds(10);
    while (s.output().find(text) == std::string::npos) {
        if (Clock::now() > end) throw std::runtime_error("'" + text + "' never appeared");
        at = s.wait_output(1000);
    }
    return at;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string clavitor = argc > 1 ? argv[1] : CLAVITOR_BINARY;
    std::string dir = make_class_dir(clavitor);
    prepare_class(dir);
    {
        PtySession s({clavitor, "zinger", "--sound=off", "--printer=none"}, dir);
        expect(s, "Directions");
        s.send(" ");
        expect(s, "selection?");
        s.send("6");
        expect(s, "typed?");
        s.settle(100);
        s.send("1");
        expect(s, "begin");
        s.settle(100);
        s.clear_output();
        s.send("2");

        std::vector<double> late_ms;
        for (int n = 1; n <= 25; ++n) {
            Clock::time_point shown = arrival_of(s, word(n));
            s.clear_output();
            Clock::time_point hidden = arrival_of(s, "?");
            double flashed = std::chrono::duration<double, std::milli>(hidden - shown).count();
            late_ms.push_back(flashed - flash_ms(n));
            s.clear_output();
            s.send(word(n));
        }
        std::vector<double> sorted = late_ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf(
            "flash deadlines, 25 words at game_delay %d: median %+.3f ms late, "
            "earliest %+.3f ms, latest %+.3f ms\n",
            game_delay, median(late_ms), sorted.front(), sorted.back());

        expect(s, "Wacko");
        expect(s, "continue.");
        s.send(" ");
        expect(s, "need");
        expect(s, "continue.");
        s.clear_output();
        s.send(" ");
        arrival_of(s, wacko_word);
        s.clear_output();
        arrival_of(s, "?");
        s.settle(50);
        std::int64_t before = s.cpu_ns();
        Clock::time_point end = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < end) s.settle(200);
        std::printf("Wacko stage, a word waiting for its first key: %.3f ms CPU in 10 s\n",
                    static_cast<double>(s.cpu_ns() - before) / 1e6);
    }
    remove_dir(dir);
    return 0;
}
