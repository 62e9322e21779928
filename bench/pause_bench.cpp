// SPDX-License-Identifier: MIT
// Accuracy of the real clock's pauses of 150 ms and 2000 ms: the median and
// worst lateness against the monotonic clock.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "real/real_clock.h"
#include "real/signals.h"

using namespace clv::real;

int main() {
    SignalWatch signals;
    RealClock clock(signals);
    for (auto [pause_ms, count] : {std::pair{150, 30}, std::pair{2000, 5}}) {
        std::vector<double> errors_ms;
        for (int i = 0; i < count; ++i) {
            std::int64_t start_us = clock.now_us();
            clock.sleep_until(clock.now_ms() + pause_ms);
            errors_ms.push_back((clock.now_us() - start_us) / 1000.0 - pause_ms);
        }
        std::sort(errors_ms.begin(), errors_ms.end());
        std::printf("pause of %d ms (%d runs): median error %+.3f ms, worst %+.3f ms\n", pause_ms,
                    count, errors_ms[errors_ms.size() / 2], errors_ms.back());
    }
    return 0;
}
