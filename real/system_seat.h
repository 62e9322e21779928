// SPDX-License-Identifier: MIT
// The seat of this run as the system tells it: the account, and the ssh
// client's address or else this machine's name.
#pragma once

#include "machine/machine.h"

namespace clv::real {

// The seat from what the system gives: `login` the account's name (null: not
// known), `ssh_connection` the session's SSH_CONNECTION ("client-address
// client-port server-address server-port"; null or empty: not on ssh) and
// `host_name` this machine's name (null: not known).
Seat seat_from(const char* login, const char* ssh_connection, const char* host_name);

// This process's seat: the effective user's account name, SSH_CONNECTION and
// gethostname.
Seat system_seat();

}  // namespace clv::real
