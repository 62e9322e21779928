// SPDX-License-Identifier: MIT
// The keyboard lessons: KEYTOUR (the tour of the keyboard and its Enter key),
// LETTRIX (the main keyboard, key by key) and NUMERIC (the numeric pad).
#pragma once

#include <memory>

#include "machine/programs.h"

namespace clv::lessons {

std::unique_ptr<Program> make_keytour(Machine& machine);
std::unique_ptr<Program> make_lettrix(Machine& machine);
std::unique_ptr<Program> make_numeric(Machine& machine);

// Add "keytour" (started only from outside), "lettrix" ("LETTRIX.BIN") and
// "numeric" ("NUMERIC.BIN") to the suite's registry.
void register_program(clv::ProgramRegistry& registry);

}  // namespace clv::lessons
