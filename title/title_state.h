// SPDX-License-Identifier: MIT
// TITLE's state for one run: the settings and the step under way. Its two
// stages are its two screens.
#pragma once

#include "classdir/settings.h"
#include "machine/machine.h"

namespace clv::title {

// Where the program goes on.
enum class Stage {
    Start,         // the picture, the typed-out title, the tune and the first prompt
    SecondScreen,  // "Version 1.0" and the contrast and brightness leads
    StartDrills,   // the Esc exit, from the error screen
};

// The steps that can fail, with fixed numbers. docs/TITLE_STEPS.md lists them.
enum class Step {
    None = 0,
    Opening = 1,        // screen mode, the picture and the first title line
    ReadSettings = 5,   // CONTROLS
    FirstScreen = 10,   // the tunes, the typed-out name, the credits and the first prompt
    SecondScreen = 20,  // the monitor screen and its prompt
    StartHello = 30,    // "HELLO.EXE"
    StartDrills = 31,   // "DRILLS.EXE", the Esc exit
};

struct TitleState {
    explicit TitleState(Machine& machine) : m(machine) {}
    Machine& m;
    Step step = Step::None;
    Settings settings;
};

}  // namespace clv::title
