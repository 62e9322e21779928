// Where QUORB goes on after a failure, decided from the failure code and the
// failing step alone; the handler in error_handler.cpp draws it.
#pragma once

#include <string_view>

#include "command/state.h"

namespace clv::quorb {

struct Recovery {
    // The disk's message, or empty for the "program bug" line with the step number.
    std::string_view message;
    Stage resume;
};

Recovery recovery_for(int code, Step step);

}  // namespace clv::quorb
