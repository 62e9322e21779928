// SPDX-License-Identifier: MIT
// After the 25th word and at the end of a pass: the progress check, the Wacko
// stage's start, " You Won! ", the retype offer and retype passes.
#include <set>

#include "tests/wordgame/zinger_fixture.h"
#include "wordgame/prompts.h"

namespace zinger_test {
namespace {

// The words of a pass with their after-word keys.
std::vector<std::string> words_with(std::string_view keys, int count = 50) {
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        words.push_back(std::string(two_letters[i]) + std::string(keys));
    }
    return words;
}

// Keys that type positions `from` to `to` of `words`, with a wrong first key
// at the positions in `misses`.
std::string keys_for(const std::vector<std::string>& words, const std::set<int>& misses, int from,
                     int to) {
    std::string keys;
    for (int n = from; n <= to; ++n) {
        keys += misses.count(n) != 0 ? "#" : words[static_cast<std::size_t>(n - 1)];
    }
    return keys;
}

TEST(Finish, NoMissesGoStraightToTheWackoBanner) {
    Zinger z;
    ZingerState s = z.started();
    std::vector<std::string> words = words_with("");
    z.sim.type(keys_for(words, {}, 1, 25));
    z.play_pass(s, words);
    EXPECT_EQ(s.position, 26);
    EXPECT_FALSE(s.wacko_stage);  // not until the banner's waits are over
    EXPECT_EQ(z.at(14, 35, 13), " Wacko Wacko ");
    EXPECT_EQ(z.cell(14, 35).fg, 16);
    EXPECT_EQ(z.cell(14, 35).bg, 7);
    EXPECT_EQ(z.row(4).find("trouble"), std::string::npos);
    // The outermost and the innermost of the shrinking frames.
    EXPECT_EQ(z.cell(2, 4).ch, 0xDA);
    EXPECT_EQ(z.cell(21, 77).ch, 0xD9);
    EXPECT_EQ(z.cell(13, 15).ch, 0xDA);
    EXPECT_EQ(z.cell(15, 66).ch, 0xD9);
    EXPECT_EQ(z.tunes("MF ML O3 L16 f# g g# a"), 1);

    // Its two waits lead to the game screen again and word 26.
    z.sim.type("  ");
    z.sim.set_idle_cap_ms(4500);  // the countdown and the flash, not the time limit
    EXPECT_EQ(z.run_from(s, Stage::ProgressCheck), Stop::WaitingForInput);
    EXPECT_TRUE(s.wacko_stage);
    EXPECT_EQ(s.position, 27);
    EXPECT_EQ(z.tunes("mb ml o2 l24 B B- A A- G G- F E E- D D-"), 1);
    EXPECT_EQ(z.at(21, 5, 5), "Wacko");
    EXPECT_EQ(z.at(8, 18, 2), "? ");
}

TEST(Finish, ProgressCheckAgainstMaximumErrors) {
    // After-word choice 3 (Enter) allows 2 misses.
    struct Case {
        std::set<int> misses;
        bool goes_on;
    };
    for (const Case& c : {Case{{3, 20}, true}, Case{{1, 2, 25}, false}}) {
        SCOPED_TRACE(c.misses.size());
        Zinger z;
        ZingerState s = z.started();
        std::vector<std::string> words = words_with("\r");
        z.sim.type(keys_for(words, c.misses, 1, 25));
        z.play_pass(s, words, 3);
        EXPECT_EQ(z.at(4, 20, 43), "You had trouble with the following word(s):");
        std::string listed;
        for (int n : c.misses) listed += drawable(words[static_cast<std::size_t>(n - 1)]) + "  ";
        EXPECT_EQ(z.at(6, 20, static_cast<int>(listed.size())), listed);
        EXPECT_EQ(z.at(23, 2, 29), "Press space bar to continue. ");

        z.sim.key(" ");
        z.run_from(s, Stage::ProgressCheck);
        if (c.goes_on) {
            EXPECT_EQ(z.at(14, 35, 13), " Wacko Wacko ");
        } else {
            EXPECT_EQ(z.at(5, 20, 43), "You had trouble with the following word(s):");
            EXPECT_EQ(z.at(7, 20, static_cast<int>(listed.size())), listed);
            EXPECT_EQ(z.tones(150).size(), 25u);  // positions 26-50 are not played
        }
    }
}

TEST(Finish, MissesOfBothStagesCountAtTheEnd) {
    // One miss before the check and two after it, with 2 allowed: no win.
    Zinger z;
    ZingerState s = z.started();
    std::vector<std::string> words = words_with("\r");
    z.sim.type(keys_for(words, {7}, 1, 25));
    z.sim.type("   ");  // the list of misses, the Wacko banner, "You will need it!"
    z.sim.type(keys_for(words, {30, 50}, 26, 50));
    z.play_pass(s, words, 3);
    EXPECT_EQ(z.at(5, 20, 43), "You had trouble with the following word(s):");
    EXPECT_EQ(z.at(7, 20, 15), "do\x14  to\x14  xi\x14  ");
    EXPECT_EQ(z.at(8, 20, 33), "Re-type troublesome word(s)  Y/N?");
    EXPECT_EQ(z.tunes("MB ML O3 L16 C C# D D# E F F# G G# A"), 1);  // the Wacko banner's only
    EXPECT_FALSE(z.has("You Won!"));
}

TEST(Finish, YouWonOnlyAfterAFullGame) {
    Zinger z;
    ZingerState s = z.started();
    std::vector<std::string> words = words_with("");
    z.sim.type(keys_for(words, {}, 1, 25));
    z.sim.type("  ");
    z.sim.type(keys_for(words, {40}, 26, 50));  // 1 miss, 1 allowed
    z.sim.type(" ");
    z.play_pass(s, words);
    EXPECT_EQ(z.at(14, 33, 10), " You Won! ");

    // A retype pass within the maximum only beeps before the title screen.
    Zinger retyped;
    ZingerState r = retyped.started();
    r.missed_words = {"is", "xi"};
    retyped.sim.type("y");    // retype offer
    retyped.sim.type("is#");  // one of the two missed again: passed with 1 allowed
    retyped.sim.type(" ");    // the end of the pass
    r.after_word_choice = 1;
    EXPECT_EQ(retyped.run_from(r, Stage::RetypeOffer), Stop::WaitingForInput);
    EXPECT_TRUE(r.retype_pass);
    EXPECT_EQ(r.words_in_pass, 2);
    EXPECT_EQ(r.missed_words, std::vector<std::string>{"xi"});
    EXPECT_EQ(retyped.beeps(), 1);
    EXPECT_EQ(retyped.at(8, 31, 13), " Word Zinger ");
    EXPECT_EQ(retyped.tunes("MB ML O3 L16 C C# D D# E F F# G G# A"), 0);
}

TEST(Finish, RetypeOfferAsksTwice) {
    struct Case {
        std::vector<Key> answers;
        bool retyped;
    };
    const Case cases[] = {
        {{"y"}, true},      {{"Y"}, true},       {{"n", "y"}, true},
        {{" ", "Y"}, true}, {{"n", "n"}, false}, {{"\r", "x"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.front() + std::to_string(c.answers.size()));
        Zinger z;
        ZingerState s = z.started();
        s.missed_words = {"ad", "ox"};
        for (const Key& k : c.answers) z.sim.key(k);
        z.sim.set_idle_cap_ms(4000);  // stop in the first flash of a retype pass
        z.run_from(s, Stage::RetypeOffer);
        EXPECT_EQ(s.retype_pass, c.retyped);
        if (c.retyped) {
            EXPECT_EQ(s.play_list, (std::vector<std::string>{"ad", "ox"}));
            EXPECT_EQ(z.at(8, 20, 2), "ad");
        } else {
            EXPECT_TRUE(s.missed_words.empty());
            EXPECT_EQ(z.at(8, 31, 13), " Word Zinger ");
        }
        EXPECT_EQ(z.tunes("MB MN T135 O1 L4 g g g e-."), c.answers.size() == 2 ? 1 : 0);
    }

    Zinger asked;
    ZingerState s = asked.started();
    s.missed_words = {"ad", "ox"};
    asked.sim.key("n");
    asked.run_from(s, Stage::RetypeOffer);
    EXPECT_EQ(asked.row(7), std::string(19, ' ') + "ad  ox");
    EXPECT_EQ(asked.row(8), std::string(19, ' ') + "Re-type troublesome word(s)  Y/N?");
    EXPECT_EQ(asked.row(9), "");
    EXPECT_EQ(asked.row(10), std::string(19, ' ') + "Now wait a minute!  We need the practice.");
    EXPECT_EQ(asked.row(11), std::string(19, ' ') + "Will you please retype those words  Y/N?");
}

TEST(Finish, RetypePassKeepsTheWackoStage) {
    Zinger z;
    ZingerState s = z.started();
    s.missed_words = {"abcdefg"};
    s.wacko_stage = true;
    z.sim.key("y");
    z.run_from(s, Stage::RetypeOffer);
    // The countdown (3200 ms) and the flash (2000 ms) end at 5200, in second 5:
    // more than 12 seconds have passed at 18000.
    ASSERT_EQ(z.tones(40).size(), 1u);
    EXPECT_EQ(z.tones(40)[0].called_ms, 18000);
    EXPECT_EQ(z.tunes("MB ML O3 L16 D D# E F F# G"), 0);  // no game start
    EXPECT_EQ(s.play_count, 0);
}

TEST(Finish, MissedWordsListGoesOnAtColumnOne) {
    Zinger z;
    ZingerState s = z.started();
    for (int i = 0; i < 8; ++i) s.missed_words.push_back("phrase " + std::to_string(i));
    z.run_from(s, Stage::RetypeOffer);
    // 20 columns of the first row hold "phrase 0  " ... then the text runs on.
    std::string run;
    for (const std::string& w : s.missed_words) run += w + "  ";
    EXPECT_EQ(z.at(7, 20, 61), run.substr(0, 61));
    EXPECT_EQ(z.at(8, 1, 19), run.substr(61, 19));
    EXPECT_EQ(z.at(9, 20, 33), "Re-type troublesome word(s)  Y/N?");
}

}  // namespace
}  // namespace zinger_test
