// Peak resident memory of `clavitor drills` at the bulletin board, with sound
// off and with an audio device open (SDL's disk driver stands in for a card).
#include <cstdio>

#include "drills_path.h"

using namespace clv::bench;

namespace {

long peak_kb(const std::string& clavitor, const std::string& dir, const char* sound,
             const std::vector<std::string>& env) {
    PtySession s({clavitor, "drills", sound, "--printer=none"}, dir, env);
    drills_to_main_menu(s);
    s.settle(300);
    return s.peak_rss_kb();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string clavitor = argc > 1 ? argv[1] : CLAVITOR_BINARY;
    std::string dir = make_class_dir(clavitor);
    long off = peak_kb(clavitor, dir, "--sound=off", {});
    long device = peak_kb(clavitor, dir, "--sound=auto",
                          {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null"});
    std::printf("peak memory, sound off: %.2f MB\n", off / 1024.0);
    std::printf("peak memory, audio device open: %.2f MB\n", device / 1024.0);
    remove_dir(dir);
    return 0;
}
