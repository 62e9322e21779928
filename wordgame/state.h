// SPDX-License-Identifier: MIT
// Program-wide state of ZINGER for one run: the word sources, the settings, the
// play count and the game in progress. Each screen takes it and returns the
// stage to go on at.
#pragma once

#include <string>
#include <vector>

#include "classdir/settings.h"
#include "machine/machine.h"
#include "wordgame/word_lists.h"

namespace clv::zinger {

enum class Stage {
    Start,  // start-up from the beginning (also the restart)
    Title,
    WayOut,       // Esc on the title screen: the play count screens, then DRILLS
    StartDrills,  // start DRILLS (retried after a disk failure)
    Directions,
    DrillMenu,
    AfterWordMenu,
    CaseMenu,
    GameStart,
    WordLoop,  // the words of the pass from `position` on
    ProgressCheck,
    EndOfPass,
    RetypeOffer,
    RetypePass,
};

// The steps that can fail, with the fixed numbers the error handler's "program
// bug" line shows; the start-up's are below 10. docs/ZINGER_STEPS.md lists them.
enum class Step {
    None = 0,
    Seed = 1,            // the random generator from the time of day
    BuiltInList = 2,     // the two-letter list
    ReadWords3 = 3,      // WORDS3
    ReadWords4 = 4,      // WORDS4
    ReadWords5 = 5,      // WORDS5
    ReadWords6 = 6,      // WORDS6
    ReadSettings = 7,    // CONTROLS, the last step of the start-up proper
    ReadUserWords = 20,  // USERWORD, when user words are on
    StartDrills = 30,    // "DRILLS.EXE"
    Title = 40,
    WayOut = 41,
    Directions = 42,
    Menus = 43,
    GameStart = 50,
    WordLoop = 51,
    ProgressCheck = 60,
    EndOfPass = 61,
    Retype = 62,
};

// The number the "program bug" line shows.
constexpr int step_number(Step step) { return static_cast<int>(step); }

struct ZingerState {
    explicit ZingerState(Machine& machine) : m(machine) {}

    Machine& m;
    Step step = Step::None;

    Settings settings;
    WordSources sources;
    int play_count = 0;

    // The player's choices for the game.
    int drill = 1;
    int after_word_choice = 1;
    Case case_choice = Case::AsStored;

    std::vector<std::string> play_list;  // the entries of this pass
    std::vector<std::string> missed_words;
    int words_in_pass = 0;
    int position = 1;  // the next entry of the word loop
    bool wacko_stage = false;
    bool retype_pass = false;
    int meter_row = 9;  // kept from word to word for the life of the program
};

}  // namespace clv::zinger
