// SPDX-License-Identifier: MIT
// The password library of the real machine, opened at the first password made
// or checked: a run that never reaches the command module's gate never loads it.
#pragma once

#include "machine/password_hasher.h"

namespace clv::real {

// libsodium's calls; null when it is not installed.
const SodiumCalls* load_sodium();

}  // namespace clv::real
