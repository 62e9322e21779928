// The one error handler of EXAMS: a pure decision from the failure and the step
// that failed to what the error screen says and where the program goes on, and
// the drawing of that screen.
#pragma once

#include <string_view>

#include "common/failure.h"
#include "editor/state.h"

namespace clv::exams {

struct Recovery {
    // The line under the step number: what the instructor can do (empty: none).
    std::string_view advice;
    // The missing file is named, and Esc at the key starts DRILLS instead.
    bool missing_file = false;
    // "The error occurred in line #", "We will re-run program." and a restart.
    bool general_path = false;
    // A save that failed: the working file was left as it was.
    bool file_kept = false;
    Stage next = Stage::Start;
};

inline constexpr std::string_view advice_not_ready = "Close disk door.";
inline constexpr std::string_view advice_write_protected = "Remove write protect tab from disk.";
inline constexpr std::string_view advice_disk_full =
    "The disk is full.  Ask your instructor to make room, then press any key.";

Recovery decide_recovery(int code, Step step);

// The file the step reads or writes (empty when it touches none).
std::string_view file_of_step(Step step);

// Show the error screen, wait for the key and give the stage to go on at.
Stage handle_failure(ExamsState& s, const Failure& failure);

}  // namespace clv::exams
