// Program-wide state of ZINGER for one run: the word sources, the settings, the
// play count and the game in progress. Each screen takes it and returns the
// stage to go on at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/machine.h"
#include "common/settings.h"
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

// Numbers of the steps that can fail, shown by the error handler's general path.
// The start-up steps are below 10.
namespace steps {
inline constexpr int seed = 1;
inline constexpr int built_in_list = 2;
inline constexpr int word_files = 3;  // 3-6: WORDS3-WORDS6
inline constexpr int read_settings = 7;
inline constexpr int last_start_up = read_settings;
inline constexpr int read_user_words = 20;
inline constexpr int start_drills = 30;
inline constexpr int title = 40;
inline constexpr int way_out = 41;
inline constexpr int directions = 42;
inline constexpr int menus = 43;
inline constexpr int game_start = 50;
inline constexpr int word_loop = 51;
inline constexpr int progress_check = 60;
inline constexpr int end_of_pass = 61;
inline constexpr int retype = 62;
}  // namespace steps

struct ZingerState {
    explicit ZingerState(Machine& machine) : m(machine) {}

    Machine& m;
    int step = 0;

    Settings settings;
    WordSources sources;
    int play_count = 0;
    // Milliseconds the last press-space wait took until its key.
    std::int64_t key_reads = 0;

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
