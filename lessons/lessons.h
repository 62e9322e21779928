// The keyboard lessons: KEYTOUR (the tour of the keyboard and its Enter key),
// LETTRIX (the main keyboard, key by key) and NUMERIC (the numeric pad).
#pragma once

#include "common/programs.h"

namespace clv::lessons {

// Add "keytour" (started only from outside), "lettrix" ("LETTRIX.BIN") and
// "numeric" ("NUMERIC.BIN") to the suite's registry.
void register_program(clv::ProgramRegistry& registry);

}  // namespace clv::lessons
