// SPDX-License-Identifier: MIT
// ZINGER, the word game: words flashed for a shrinking time and retyped from
// memory, a progress check at 25 words, the timed Wacko stage and the
// retyping of missed words. DRILLS starts it as "ZINGER.EXE".
#pragma once

#include <memory>

#include "machine/machine.h"
#include "machine/programs.h"

namespace clv::zinger {

std::unique_ptr<clv::Program> make_zinger(clv::Machine& machine);

// Add ZINGER ("zinger", "ZINGER.EXE") to the suite's registry.
void register_program(clv::ProgramRegistry& registry);

}  // namespace clv::zinger
