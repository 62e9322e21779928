// SPDX-License-Identifier: MIT
// The suite's fixture with the installed class files for the tests of ZINGER:
// run the whole program, or its stages from a state the test prepares, until
// it waits for input that never comes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "classdir/settings.h"
#include "sim/sim_machine.h"
#include "tests/support/suite_sim.h"
#include "wordgame/recovery.h"
#include "wordgame/rules.h"
#include "wordgame/stages.h"
#include "wordgame/state.h"
#include "wordgame/zinger.h"

namespace zinger_test {

using namespace clv;
using namespace clv::zinger;

// Where a run of stages stopped.
enum class Stop { WaitingForInput, Switched };

struct Zinger : clv::test::SuiteSim {
    Settings settings;
    std::string switched;

    explicit Zinger(ProgramRegistry programs = clv::test::suite()) : SuiteSim(std::move(programs)) {
        install_data();
        settings.game_delay = 2000;
        settings.drill_delay = 8000;
    }

    void write_settings() { put_file("CONTROLS", format_settings(settings)); }

    // The whole program from its start-up.
    RunOutcome run() {
        write_settings();
        return SuiteSim::run("zinger");
    }

    // A state as the start-up leaves it, for running stages directly.
    ZingerState started() {
        write_settings();
        ZingerState s(machine());
        EXPECT_EQ(start_up(s), Stage::Title);
        return s;
    }

    // Run stages from `stage` as the program does, failures through its handler,
    // until it waits for input that never comes or starts another program.
    Stop run_from(ZingerState& s, Stage stage) {
        try {
            for (;;) {
                try {
                    stage = run_stage(s, stage);
                } catch (const Failure& failure) {
                    stage = handle_failure(s, failure);
                }
            }
        } catch (const OutOfInput&) {
            return Stop::WaitingForInput;
        } catch (const ProgramSwitch& to) {
            switched = to.next;
            return Stop::Switched;
        }
    }

    // A pass of `words` from the word loop's first position.
    Stop play_pass(ZingerState& s, std::vector<std::string> words, int after_word_choice = 1) {
        s.after_word_choice = after_word_choice;
        s.play_list = std::move(words);
        s.words_in_pass = static_cast<int>(s.play_list.size());
        s.position = 1;
        return run_from(s, Stage::WordLoop);
    }

    // The tones of one frequency, with their times.
    std::vector<SoundEvent> tones(double freq_hz) const {
        std::vector<SoundEvent> out;
        for (const SoundEvent& e : sounds(SoundEvent::Kind::Tone)) {
            if (e.freq_hz == freq_hz) out.push_back(e);
        }
        return out;
    }
    int tunes(std::string_view text) const { return count_sounds(SoundEvent::Kind::Tune, text); }
    int beeps() const { return count_sounds(SoundEvent::Kind::Beep); }
};

// The built-in two-letter list, positions 1-50, as the game must play it.
inline constexpr const char* two_letters[50] = {
    "ad", "ah", "no", "so", "to", "if", "do", "up", "we", "is", "me", "am", "an",
    "as", "at", "be", "by", "do", "el", "go", "he", "if", "in", "it", "is",  // 1-25
    "la", "ad", "he", "it", "to", "in", "ox", "oh", "an", "of", "no", "me", "my",
    "no", "of", "on", "or", "ox", "oh", "pi", "so", "to", "up", "we", "xi",  // 26-50
};

// The two-letter list as one run of keys, positions `from` to `to`.
inline std::string two_letter_keys(int from, int to) {
    std::string keys;
    for (int i = from; i <= to; ++i) keys += two_letters[i - 1];
    return keys;
}

}  // namespace zinger_test
