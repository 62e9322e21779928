// SPDX-License-Identifier: MIT
// CPU used in 10 seconds of waiting: at a blocking prompt (the bulletin board)
// and at a polling one (the main menu, which watches the lock keys).
#include <cstdio>
#include <thread>

#include "bench/drills_path.h"

using namespace clv::bench;

namespace {

double cpu_ms_while_waiting(PtySession& s, int seconds) {
    s.settle(300);
    std::int64_t before = s.cpu_ns();
    Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) s.settle(200);
    return static_cast<double>(s.cpu_ns() - before) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string clavitor = argc > 1 ? argv[1] : CLAVITOR_BINARY;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    std::string dir = make_class_dir(clavitor);
    {
        PtySession s({clavitor, "drills", "--sound=off", "--printer=none"}, dir);
        expect(s, "Zinger");
        std::printf("blocking prompt (bulletin board): %.3f ms CPU in %d s\n",
                    cpu_ms_while_waiting(s, seconds), seconds);
    }
    {
        PtySession s({clavitor, "drills", "--sound=off", "--printer=none"}, dir);
        drills_to_main_menu(s);
        std::printf("polling prompt (main menu, lock-key hint): %.3f ms CPU in %d s\n",
                    cpu_ms_while_waiting(s, seconds), seconds);
    }
    remove_dir(dir);
    return 0;
}
