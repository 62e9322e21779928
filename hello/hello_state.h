// SPDX-License-Identifier: MIT
// HELLO's state for one run: the settings, the step under way and the program
// being started.
#pragma once

#include <string_view>

#include "classdir/settings.h"
#include "machine/machine.h"

namespace clv::title::hello {

enum class Stage {
    Start,   // read the settings
    Menu,    // the menu and its prompt
    Launch,  // start the chosen program again (after a disk that was not ready)
    Quit,    // "Happy Keyboarding" and the end of the suite
};

// The steps that can fail, with the fixed numbers the error handler's "program
// bug" line shows. docs/HELLO_STEPS.md lists them.
enum class Step {
    None = 0,
    ReadSettings = 5,   // CONTROLS
    Menu = 10,          // the menu, its prompt and the quit question
    StartProgram = 20,  // the chosen program, by file name or short name
};

// The number the "program bug" line shows.
constexpr int step_number(Step step) { return static_cast<int>(step); }

struct HelloChoice {
    char key;                     // lower case; the capital works too
    std::string_view label;       // the menu line after the key
    std::string_view file_name;   // the program it starts, by file name
    std::string_view short_name;  // ... or by short name when it has none
};

struct HelloState {
    explicit HelloState(Machine& machine) : m(machine) {}
    Machine& m;
    Step step = Step::None;
    Settings settings;
    // The program being started: a disk that was not ready starts it again.
    const HelloChoice* starting = nullptr;
};

}  // namespace clv::title::hello
