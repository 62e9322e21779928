// SPDX-License-Identifier: MIT
// KEYTOUR's stages and steps, and what one run of the tour keeps.
#pragma once

#include <cstdint>

#include "classdir/settings.h"

namespace clv {
class Machine;
}  // namespace clv

namespace clv::lessons::keytour {

enum class Stage { Start, Keyboard, TextScreens, Lettrix, Hello };

// What is running when a failure comes, with fixed numbers;
// docs/KEYTOUR_STEPS.md lists them with what each can meet.
enum class Step {
    ReadControls = 5,   // CONTROLS
    StartHello = 41,    // "HELLO.EXE" from the error screen's Esc
    StartLettrix = 45,  // "LETTRIX.BIN"
    Screens = 50,       // the title, the keyboard, the text screens and their Enter waits
};

struct KeytourState {
    explicit KeytourState(Machine& machine) : m(machine) {}

    Machine& m;
    Step step = Step::Screens;
    Settings settings;
    // The rows from here to row 24 are cleared by every accepted Enter.
    int text_first_row = 20;
    // Wrong keys and keyboard polls (milliseconds) of the Enter waits: a plain
    // wait starts them again, a flashing one goes on from the last wait.
    int wrong_keys = 0;
    std::int64_t key_reads = 0;
};

}  // namespace clv::lessons::keytour
