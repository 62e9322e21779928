// SPDX-License-Identifier: MIT
// The runner that chains the suite's programs: starting a program unwinds the
// running one to the runner, which builds the next from scratch. Nothing
// survives but files.
#pragma once

#include <string>

#include "machine/machine.h"
#include "machine/programs.h"

namespace clv {

// Run `first` and every program it chains to, from the machine's registry, until
// one ends the suite.
void run_suite(Machine& machine, std::string first);

}  // namespace clv
