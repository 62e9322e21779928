// The three programs of the folder, as the registry makes them.
#pragma once

#include <memory>

#include "common/programs.h"

namespace clv::lessons {

std::unique_ptr<Program> make_keytour(Machine& machine);
std::unique_ptr<Program> make_lettrix(Machine& machine);
std::unique_ptr<Program> make_numeric(Machine& machine);

}  // namespace clv::lessons
