// SPDX-License-Identifier: MIT
// Peak resident memory of `clavitor drills` at the bulletin board, with sound
// off and with an audio device open (SDL's disk driver stands in for a card),
// and how much of it is the program's own (anonymous) memory rather than pages
// of shared libraries.
#include <cstdio>

#include "bench/drills_path.h"

using namespace clv::bench;

namespace {

struct Memory {
    long peak_kb = 0;
    long private_kb = 0;
};

Memory measure(const std::string& clavitor, const std::string& dir, const char* sound,
               const std::vector<std::string>& env) {
    PtySession s({clavitor, "drills", sound, "--printer=none"}, dir, env);
    drills_to_main_menu(s);
    s.settle(300);
    return Memory{s.peak_rss_kb(), s.status_kb("RssAnon:")};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string clavitor = argc > 1 ? argv[1] : CLAVITOR_BINARY;
    std::string dir = make_class_dir(clavitor);
    Memory off = measure(clavitor, dir, "--sound=off", {});
    Memory device = measure(clavitor, dir, "--sound=auto",
                            {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null"});
    std::printf("peak memory, sound off: %.2f MB (private: %.2f MB)\n", off.peak_kb / 1024.0,
                off.private_kb / 1024.0);
    std::printf("peak memory, audio device open: %.2f MB (private: %.2f MB)\n",
                device.peak_kb / 1024.0, device.private_kb / 1024.0);
    remove_dir(dir);
    return 0;
}
