// Start-up of ZINGER, also where the error handler starts it over: the random
// generator, the word sources and the settings, read afresh every time.
#include "common/settings.h"
#include "wordgame/flow.h"

namespace clv::zinger {

Stage start_up(ZingerState& s) {
    s.play_count = 0;
    s.step = steps::seed;
    s.m.randomize(s.m.time_of_day().seconds);
    // The two-letter list is built in (word_lists.cpp); nothing to read for it.
    s.step = steps::built_in_list;
    for (std::size_t i = 0; i < word_file_names.size(); ++i) {
        s.step = steps::word_files + static_cast<int>(i);
        s.sources.files[i] = read_word_file(s.m.disk(), word_file_names[i]);
    }
    s.step = steps::read_settings;
    s.settings = read_settings(s.m.disk());
    if (s.settings.user_words_on == 1) {
        s.step = steps::read_user_words;
        s.sources.user = read_user_words(s.m.disk());
    }
    return Stage::Title;
}

}  // namespace clv::zinger
