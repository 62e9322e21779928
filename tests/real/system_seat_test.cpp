// SPDX-License-Identifier: MIT
// The real seat: the ssh client's address when the session came over ssh, else
// the machine's name.
#include "real/system_seat.h"

#include <gtest/gtest.h>

namespace clv::real {
namespace {

TEST(SystemSeat, TheSshClientsAddressElseTheHostName) {
    struct Case {
        const char* login;
        const char* ssh;
        const char* host;
        Seat seat;
    } cases[] = {
        {"mrossi", nullptr, "lab-07", {"mrossi", "lab-07"}},
        {"mrossi", "10.0.4.17 52144 10.0.0.1 22", "lab-07", {"mrossi", "10.0.4.17"}},
        {"mrossi", "fe80::1%eth0 52144 fe80::2 22", "lab-07", {"mrossi", "fe80::1%eth0"}},
        // An empty or malformed SSH_CONNECTION names no client.
        {"mrossi", "", "lab-07", {"mrossi", "lab-07"}},
        {"mrossi", " 52144 10.0.0.1 22", "lab-07", {"mrossi", "lab-07"}},
        // What the system does not tell stays empty.
        {nullptr, nullptr, nullptr, {"", ""}},
        {nullptr, "10.0.4.17 52144 10.0.0.1 22", nullptr, {"", "10.0.4.17"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seat_from(c.login, c.ssh, c.host), c.seat) << (c.ssh ? c.ssh : "(no ssh)");
    }
}

}  // namespace
}  // namespace clv::real
