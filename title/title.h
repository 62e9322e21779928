// SPDX-License-Identifier: MIT
// TITLE, the program the suite starts with (a drawn computer, the product name
// typed out on its screen, the opening tune and two Enter prompts). The folder
// also holds HELLO, the introduction menu it leads to (title/hello.h).
#pragma once

#include <memory>

#include "machine/machine.h"
#include "machine/programs.h"

namespace clv::title {

std::unique_ptr<clv::Program> make_title(clv::Machine& machine);

// Add TITLE ("title") and HELLO ("hello", "HELLO.EXE") to the suite's registry.
void register_program(clv::ProgramRegistry& registry);

}  // namespace clv::title
