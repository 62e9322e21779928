// SPDX-License-Identifier: MIT
// Where HELLO goes on after a failure, decided from the failure and the step
// that failed; handle_failure (hello_recovery.cpp) draws it under "A computer
// error has occurred.".
#pragma once

#include "hello/hello_state.h"
#include "kit/recovery.h"
#include "machine/failure.h"

namespace clv::title::hello {

// The failure in the student's words at row 8, column 10; Notice::NotOnDisk
// adds "That program is not on this diskette." at row 10, Notice::ProgramBug
// the "program bug" line with the step's number and the note to the student.
// While the settings are read, "Esc to quit." at row 23 and Esc for the key
// ends the suite: a settings file that stays missing or damaged would fail
// every start the same way.
using Recovery = clv::Recovery<Stage>;

Recovery recovery_for(const Failure& failure, Step step);

// The error screen, its key, and the stage to go on at.
Stage handle_failure(HelloState& s, const Failure& failure);

}  // namespace clv::title::hello
