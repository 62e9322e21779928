// SPDX-License-Identifier: MIT
// The game loop: a whole game, each word flashed for its time, hidden and typed
// from memory with its after-word keys, misses, the speed meter, the Wacko
// stage's time limit, and the keys typed while the program pauses.
#include "machine/keys.h"
#include "tests/wordgame/zinger_fixture.h"
#include "wordgame/prompts.h"

namespace zinger_test {
namespace {

// The title key and the three choices.
void choose(Zinger& z, const char* drill, const char* after_word, const char* case_choice) {
    z.sim.key(" ");
    z.sim.type(drill);
    z.sim.type(after_word);
    z.sim.type(case_choice);
}

TEST(Game, WholeGameOfDrillOneInStoredOrderIsWon) {
    Zinger z;
    choose(z, "1", "1", "2");
    z.sim.type(two_letter_keys(1, 25));
    z.sim.type("  ");  // the Wacko Wacko banner and "You will need it!"
    z.sim.type(two_letter_keys(26, 50));
    z.sim.type(" ");  // the end of the pass
    EXPECT_EQ(z.run().how, RunOutcome::How::WaitingForInput);

    EXPECT_EQ(z.at(14, 33, 10), " You Won! ");
    EXPECT_EQ(z.cell(14, 33).fg, 16);
    EXPECT_EQ(z.cell(14, 33).bg, 10);
    EXPECT_EQ(z.at(15, 22, 38), "You wacked the words with Word Zinger!");
    // The smallest frame encloses the banner.
    EXPECT_EQ(z.cell(13, 15).ch, 0xDA);
    EXPECT_EQ(z.cell(15, 66).ch, 0xD9);
    EXPECT_EQ(z.tones(150).size(), 50u);
    EXPECT_EQ(z.tones(200).size(), 100u);
    EXPECT_TRUE(z.tones(40).empty());
    EXPECT_EQ(z.tunes("MB ML O3 L16 D D# E F F# G"), 1);
    EXPECT_EQ(z.tunes("MF ML O3 L16 f# g g# a"), 2);
    EXPECT_EQ(z.tunes("MB ML O3 L16 C C# D D# E F F# G G# A"), 2);
    EXPECT_EQ(z.tunes("mb ml o2 l24 B B- A A- G G- F E E- D D-"), 1);
}

TEST(Game, CapitalAndPeriodWithTwoBlanksAreTyped) {
    Zinger z;
    choose(z, "1", "6", "1");
    z.sim.type("Ad.  Ah.  No.");
    ZingerState s(z.sim.machine());
    EXPECT_EQ(z.run_from(s, Stage::Start), Stop::WaitingForInput);
    EXPECT_EQ(s.play_list[0], "Ad.  ");
    EXPECT_EQ(s.position, 4);  // waiting for the rest of the third word
    EXPECT_TRUE(s.missed_words.empty());
    EXPECT_EQ(z.at(8, 18, 5), "? No.");
    EXPECT_EQ(z.row(24), std::string(18, ' ') + "Type a period and two spaces after word.");
}

TEST(Game, AfterWordKeysDecideWhenAWordIsDone) {
    struct Case {
        int choice;
        std::vector<std::string> words;
        const char* keys;
        std::vector<std::string> missed;
    };
    const Case cases[] = {
        // Done at its last letter: the next key already belongs to the next word.
        {1, {"ad", "ah"}, "adah", {}},
        {3, {"ad\r", "ah\r"}, "ad\rah\r", {}},
        {3, {"ad\r", "ah\r"}, "ad\rah ", {"ah\r"}},
        {2, {"ad ", "ah "}, "adxah ", {"ad "}},
        {7, {"Ad, ", "Ah, "}, "aAh, ", {"Ad, "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Zinger z;
        ZingerState s = z.started();
        z.sim.type(c.keys);
        z.play_pass(s, c.words, c.choice);
        EXPECT_EQ(s.missed_words, c.missed);
        EXPECT_EQ(z.tones(150).size(), 2u);
    }
}

TEST(Game, WrongFirstKeyEndsTheWordAndShowsIt) {
    for (const char* word : {"cat", "ad\r"}) {
        SCOPED_TRACE(word);
        Zinger z;
        ZingerState s = z.started();
        z.sim.type("x", 2000);       // as the word is hidden
        z.sim.set_idle_cap_ms(100);  // stop inside the pause after the miss
        z.play_pass(s, {word, "dog"});
        const int length = static_cast<int>(std::string(word).size());
        EXPECT_EQ(z.at(8, 18, 3), "? x");
        EXPECT_EQ(z.at(9, 20, length), drawable(word));
        EXPECT_EQ(z.cell(9, 20).bg, 7);
        EXPECT_EQ(z.at(9, 20 + length, 17), "  <-The word was:");
        EXPECT_EQ(z.cell(9, 20 + length).bg, 0);
        EXPECT_EQ(z.tones(40).size(), 1u);
        EXPECT_EQ(s.missed_words, std::vector<std::string>{word});
    }
    // The Enter character is drawn as a pilcrow.
    EXPECT_EQ(drawable("ad\r"), "ad\x14");
}

TEST(Game, EachPositionIsFlashedForItsTime) {
    // Milliseconds at a game delay of 2000, at the first position of each band.
    const std::pair<int, std::int64_t> cases[] = {{1, 2000}, {5, 1680}, {10, 1300}, {20, 1000},
                                                  {25, 840}, {35, 600}, {45, 500}};
    for (const auto& [n, flash_ms] : cases) {
        SCOPED_TRACE(n);
        Zinger z;
        ZingerState s = z.started();
        s.after_word_choice = 1;
        s.play_list.assign(50, "word");
        s.words_in_pass = 50;
        s.position = n;
        z.sim.type("x");  // read the moment the word is hidden
        z.run_from(s, Stage::WordLoop);
        ASSERT_EQ(z.tones(40).size(), 1u);
        EXPECT_EQ(z.tones(40)[0].called_ms - z.tones(150)[0].called_ms, flash_ms);
    }
}

TEST(Game, KeysTypedDuringTheFlashCountAndEscThereEndsTheGame) {
    Zinger z;
    ZingerState s = z.started();
    const std::int64_t t = z.sim.time_ms();
    z.sim.type("cat", t + 100, 10);  // while "cat" is on the screen
    z.sim.type("d", t + 2500);       // after it is hidden
    z.sim.key(keys::esc, t + 4200);  // while "dog" is on the screen
    z.sim.set_idle_cap_ms(20000);
    EXPECT_EQ(z.play_pass(s, {"cat", "dog", "cow"}), Stop::WaitingForInput);
    EXPECT_TRUE(s.missed_words.empty());
    EXPECT_EQ(z.tones(150).size(), 2u);
    EXPECT_EQ(z.beeps(), 1);
    EXPECT_EQ(z.at(8, 31, 13), " Word Zinger ");  // the title screen
}

TEST(Game, KeysTypedInPausesAreThrownAwayAtTheNextWord) {
    Zinger z;
    ZingerState s = z.started();
    s.drill = 1;
    s.after_word_choice = 1;
    s.case_choice = Case::AsStored;
    // The countdown runs 4 x 800 ms; Esc and a letter typed there never arrive
    // at a word. A miss's pause swallows what is typed during it likewise.
    z.sim.key(keys::esc, 1000);
    z.sim.type("q", 2000);
    z.sim.type("x", 6500);       // word 1 hidden at 5200: missed
    z.sim.key(keys::esc, 9000);  // during the 8 s pause after the miss
    z.sim.type("ah", 20000);
    z.sim.set_idle_cap_ms(5000);
    EXPECT_EQ(z.run_from(s, Stage::GameStart), Stop::WaitingForInput);
    EXPECT_EQ(s.missed_words, std::vector<std::string>{"ad"});
    EXPECT_EQ(s.position, 4);
    EXPECT_EQ(z.at(8, 18, 2), "? ");
    EXPECT_EQ(z.beeps(), 0);
}

TEST(Game, SpeedMeterMarksWholeSecondsPerWord) {
    struct Case {
        std::int64_t key_after_ms;  // from the word's "? "
        int row;
    };
    // The word is hidden at 2000 ms, a whole second of the time of day; its last
    // key comes `key_after_ms` later.
    const Case cases[] = {{0, 9}, {4999, 9}, {5000, 14}, {7999, 14}, {8000, 19}, {60000, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key_after_ms);
        Zinger z;
        ZingerState s = z.started();
        s.meter_row = 14;
        // The two keys 200 ms apart, so the first key's tone has ended at the second.
        z.sim.type("ad", 2000 + c.key_after_ms - 200, 200);
        z.play_pass(s, {"ad", "ah"});
        EXPECT_EQ(s.meter_row, c.row);
        for (int r = 9; r <= 19; r += 5) {
            EXPECT_EQ(z.cell(r, 6).ch, r == c.row ? 0xDB : ' ') << "row " << r;
        }
    }
}

TEST(Game, MissedWordsPauseCountsTowardsTheMeter) {
    for (auto [game_delay, row] : {std::pair{2000, 19}, std::pair{800, 9}}) {
        SCOPED_TRACE(game_delay);
        Zinger z;
        z.settings.game_delay = game_delay;
        ZingerState s = z.started();
        z.sim.type("x");
        z.play_pass(s, {"ad"});
        EXPECT_EQ(s.meter_row, row);
    }
}

TEST(Game, WackoStageMissesAWordPastItsTimeLimit) {
    Zinger z;
    ZingerState s = z.started();
    s.wacko_stage = true;
    // "abcde" is hidden at 2000 ms (second 2 of the clock): more than 10 whole
    // seconds have passed at 13000. "abcdefg" is hidden at 23000: 12 seconds.
    z.play_pass(s, {"abcde", "abcdefg"});
    ASSERT_EQ(z.tones(40).size(), 2u);
    EXPECT_EQ(z.tones(40)[0].called_ms, 13000);
    EXPECT_EQ(z.tones(40)[1].called_ms, 36000);
    EXPECT_EQ(s.missed_words.size(), 2u);

    // A first key within the limit is taken; so is every key of a word that
    // runs over midnight, which counts as fast.
    Zinger in_time;
    ZingerState t = in_time.started();
    t.wacko_stage = true;
    in_time.sim.type("abcde", 12000, 199);
    in_time.play_pass(t, {"abcde"});
    EXPECT_TRUE(t.missed_words.empty());
    EXPECT_EQ(t.meter_row, 19);

    Zinger midnight;
    midnight.sim.set_time_of_day(23, 59, 50);
    ZingerState m = midnight.started();
    m.wacko_stage = true;
    midnight.sim.type("abcde", 60000);
    midnight.play_pass(m, {"abcde"});
    EXPECT_TRUE(m.missed_words.empty());
    EXPECT_EQ(m.meter_row, 9);
}

TEST(Game, ShortEntriesAreSkipped) {
    Zinger z;
    ZingerState s = z.started();
    // An empty user word with after-word choice 6 is a period and two blanks:
    // three characters, played like any word.
    z.sim.type(".  ");
    z.play_pass(s, {"", "a", decorate("", Case::Capital, ".  ")}, 6);
    EXPECT_EQ(z.tones(150).size(), 1u);
    EXPECT_EQ(z.tones(200).size(), 3u);
    EXPECT_TRUE(s.missed_words.empty());

    // An empty entry at position 25 still brings the progress check.
    std::vector<std::string> words(24, "ad");
    words.push_back("");
    words.resize(50, "ah");
    std::string keys;
    for (int i = 0; i < 24; ++i) keys += "ad";
    Zinger typed;
    ZingerState t = typed.started();
    typed.sim.type(keys);
    typed.play_pass(t, words);
    EXPECT_EQ(typed.tones(150).size(), 24u);
    EXPECT_EQ(typed.at(14, 35, 13), " Wacko Wacko ");
}

}  // namespace
}  // namespace zinger_test

namespace zinger_test {
namespace {

TEST(Game, AMissedWordTooLongForItsRowRunsOnToTheNext) {
    Zinger z;
    ZingerState s = z.started();
    const std::string phrase(70, 'w');
    z.type("x", 2000);
    z.sim.set_idle_cap_ms(100);  // stop inside the pause after the miss
    z.play_pass(s, {phrase, "ad"});
    EXPECT_EQ(s.missed_words, std::vector<std::string>{phrase});
    EXPECT_EQ(z.at(9, 20, 61), phrase.substr(0, 61));
    EXPECT_EQ(z.at(10, 1, 9), phrase.substr(61));
    EXPECT_EQ(z.at(10, 10, 17), "  <-The word was:");
    EXPECT_FALSE(z.has("program bug"));
}

}  // namespace
}  // namespace zinger_test

namespace zinger_test {
namespace {

TEST(Game, EachTypedKeyIsShownTheMomentItArrives) {
    // Keys 20 ms apart, much closer than a key's tone lasts (one tick, 55 ms):
    // each echo is on the display at its key's time, the wrong one's too.
    for (const char* typed : {"word", "wox"}) {
        SCOPED_TRACE(typed);
        Zinger z;
        ZingerState s = z.started();
        // Row 8 from column 18 on, each time it changes on the display.
        std::vector<std::pair<std::string, std::int64_t>> shown;
        z.sim.on_present([&shown](const Screen& screen, std::int64_t at_ms) {
            std::string text;
            for (int col = 18; col <= 23; ++col) text += static_cast<char>(screen.cell(8, col).ch);
            if (shown.empty() || shown.back().first != text) shown.emplace_back(text, at_ms);
        });
        const std::int64_t first_key_ms = z.sim.time_ms() + 3000;  // the word is hidden by then
        z.sim.type(typed, first_key_ms, 20);
        z.sim.set_idle_cap_ms(100);
        z.play_pass(s, {"word", "next"});

        std::vector<std::pair<std::string, std::int64_t>> echoes;
        for (const auto& [text, at_ms] : shown) {
            if (at_ms >= first_key_ms && text.rfind("? ", 0) == 0) echoes.emplace_back(text, at_ms);
        }
        const std::string keys(typed);
        std::vector<std::pair<std::string, std::int64_t>> expected;
        for (std::size_t i = 1; i <= keys.size(); ++i) {
            std::string row = "? " + keys.substr(0, i);
            row.resize(6, ' ');
            expected.emplace_back(row, first_key_ms + 20 * static_cast<std::int64_t>(i - 1));
        }
        EXPECT_EQ(echoes, expected);
    }
}

}  // namespace
}  // namespace zinger_test
