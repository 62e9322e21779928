// HELLO, the introduction menu: one key for each way into the suite's lessons
// and the drills, and the way out of the suite.
#pragma once

#include <string>
#include <string_view>

#include "common/failure.h"
#include "common/keys.h"
#include "common/machine.h"
#include "common/settings.h"

namespace clv::title {

enum class HelloStage {
    Start,   // read the settings
    Menu,    // the menu and its prompt
    Launch,  // start the chosen program (retried after a disk failure)
};

// Fixed numbers of the steps that can fail, shown by the error handler.
namespace hello_steps {
inline constexpr int read_settings = 5;
inline constexpr int menu = 10;
inline constexpr int start_program = 20;
}  // namespace hello_steps

struct HelloChoice {
    char key;                     // lower case; the capital works too
    std::string_view label;       // the menu line after the key
    std::string_view file_name;   // the program it starts, by file name
    std::string_view short_name;  // ... or by short name when it has none
};

// The menu, top to bottom.
inline constexpr HelloChoice hello_choices[] = {
    {'k', "Keyboard introduction", "", "keytour"},
    {'l', "Main keyboard lesson", "LETTRIX.BIN", ""},
    {'n', "Numeric keypad lesson", "NUMERIC.BIN", ""},
    {'d', "Typing drills", "DRILLS.EXE", ""},
    {'w', "Word Zinger", "ZINGER.EXE", ""},
};

inline constexpr std::string_view hello_chime = "MB ML O3 L16 D D#";

// The choice a key makes, or none.
const HelloChoice* hello_choice_for(std::string_view key);

struct HelloState {
    explicit HelloState(Machine& machine) : m(machine) {}
    Machine& m;
    int step = 0;
    Settings settings;
    const HelloChoice* choice = nullptr;
};

HelloStage run_hello_stage(HelloState& s, HelloStage stage);
HelloStage handle_hello_failure(HelloState& s, const Failure& failure);

}  // namespace clv::title
