// SPDX-License-Identifier: MIT
// The keyboard lessons as programs of the suite.
#include "lessons/lessons.h"

namespace clv::lessons {

void register_program(clv::ProgramRegistry& registry) {
    registry.add("keytour", "", make_keytour);
    registry.add("lettrix", "LETTRIX.BIN", make_lettrix);
    registry.add("numeric", "NUMERIC.BIN", make_numeric);
}

}  // namespace clv::lessons
