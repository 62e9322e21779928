// SPDX-License-Identifier: MIT
// The registry of every program the suite holds, by short name and file name.
#pragma once

#include <filesystem>

#include "machine/programs.h"

namespace clv {

ProgramRegistry suite_registry();

// The short name of the program `clavitor` starts when none is named.
const char* default_program();

// The folder the class files are installed from (data/).
std::filesystem::path data_dir(const char* argv0);

}  // namespace clv
