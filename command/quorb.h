// SPDX-License-Identifier: MIT
// QUORB, the instructor's command module: the password gate, the command menu
// of options a-j, and the settings file it alone writes.
#pragma once

#include <memory>

#include "machine/machine.h"
#include "machine/programs.h"

namespace clv::quorb {

std::unique_ptr<clv::Program> make_quorb(clv::Machine& machine);

// Add QUORB ("quorb", "QUORB.BIN") to the suite's registry.
void register_program(clv::ProgramRegistry& registry);

}  // namespace clv::quorb
