// SPDX-License-Identifier: MIT
// Start to the first full screen: from starting `clavitor drills` on a pty to
// the bulletin board's last line arriving (median of 20 starts).
#include <algorithm>
#include <cstdio>

#include "bench/drills_path.h"

using namespace clv::bench;

int main(int argc, char** argv) {
    const std::string clavitor = argc > 1 ? argv[1] : CLAVITOR_BINARY;
    std::string dir = make_class_dir(clavitor);
    for (const char* sound : {"--sound=off", "--sound=auto"}) {
        std::vector<double> ms;
        for (int i = 0; i < 20; ++i) {
            Clock::time_point start = Clock::now();
            PtySession s({clavitor, "drills", sound, "--printer=none"}, dir);
            expect(s, "Zinger");
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::printf("start to first full screen (%s): median %.2f ms, worst %.2f ms\n", sound,
                    median(ms), *std::max_element(ms.begin(), ms.end()));
    }
    remove_dir(dir);
    return 0;
}
