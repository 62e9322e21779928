// SPDX-License-Identifier: MIT
// EXAMS, the instructor's editor of the user-made exam and the user word list:
// look at, print, make/revise and restore them.
#pragma once

#include <memory>

#include "machine/machine.h"
#include "machine/programs.h"

namespace clv::exams {

std::unique_ptr<clv::Program> make_exams(clv::Machine& machine);

// Add EXAMS ("exams", "EXAMS.EXE") to the suite's registry.
void register_program(clv::ProgramRegistry& registry);

}  // namespace clv::exams
