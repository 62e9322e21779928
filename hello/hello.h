// SPDX-License-Identifier: MIT
// HELLO, the introduction menu: one key for each way into the suite's lessons
// and the drills, and the way out of the suite. TITLE's registration
// (title/title.h) adds it to the suite as "HELLO.EXE".
#pragma once

#include <memory>

#include "machine/machine.h"
#include "machine/programs.h"

namespace clv::title::hello {

std::unique_ptr<clv::Program> make_hello(clv::Machine& machine);

void register_program(clv::ProgramRegistry& registry);

}  // namespace clv::title::hello
