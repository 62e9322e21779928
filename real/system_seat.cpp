// SPDX-License-Identifier: MIT
// The seat, read from the account database, the environment and the host name.
#include "real/system_seat.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace clv::real {

// Builds the seat of this run: system_seat asks the system for the facts, and seat_from picks the
// host, the ssh client's address first and this machine's name when there is none.
Seat seat_from(const char* login, const char* ssh_connection, const char* host_name) {
    Seat seat;
    if (login) seat.login = login;
    if (ssh_connection) {
        const std::string_view v(ssh_connection);
        // With no space, find gives npos and substr keeps the whole text.
        seat.host = v.substr(0, v.find(' '));
    }
    if (seat.host.empty() && host_name) seat.host = host_name;
    return seat;
}

Seat system_seat() {
    const passwd* pw = ::getpwuid(::geteuid());
    // The last byte stays zero, so a truncated name is still terminated.
    char name[256] = {};
    const bool named = ::gethostname(name, sizeof name - 1) == 0;
    Seat seat = seat_from(pw ? pw->pw_name : nullptr, std::getenv("SSH_CONNECTION"),
                          named ? name : nullptr);
    if (named) seat.node = name;
    seat.process = static_cast<long>(::getpid());
    return seat;
}

}  // namespace clv::real
