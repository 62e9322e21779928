// SPDX-License-Identifier: MIT
// Start-up of ZINGER, also where the error handler starts it over: the random
// generator, the word sources and the settings, read afresh every time.
#include <iterator>

#include "classdir/settings.h"
#include "wordgame/stages.h"

namespace clv::zinger {

Stage start_up(ZingerState& s) {
    s.play_count = 0;
    s.step = Step::Seed;
    s.m.randomize(s.m.time_of_day().seconds);
    // The two-letter list is built in (word_lists.cpp); nothing to read for it.
    s.step = Step::BuiltInList;
    constexpr Step word_file_steps[] = {Step::ReadWords3, Step::ReadWords4, Step::ReadWords5,
                                        Step::ReadWords6};
    static_assert(std::size(word_file_steps) == word_file_names.size());
    for (std::size_t i = 0; i < word_file_names.size(); ++i) {
        s.step = word_file_steps[i];
        s.sources.files[i] = read_word_file(s.m.disk(), word_file_names[i]);
    }
    s.step = Step::ReadSettings;
    s.settings = read_settings(s.m.disk());
    if (s.settings.user_words_on == 1) {
        s.step = Step::ReadUserWords;
        s.sources.user = read_user_words(s.m.disk());
    }
    return Stage::Title;
}

}  // namespace clv::zinger
