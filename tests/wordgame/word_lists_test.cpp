// SPDX-License-Identifier: MIT
// The word sources and the play list: reading the word files and USERWORD,
// the random picks and their seed, and the words a game is built from.
#include "wordgame/word_lists.h"

#include <algorithm>
#include <set>

#include "machine/failure.h"
#include "machine/keys.h"
#include "tests/wordgame/zinger_fixture.h"

namespace zinger_test {
namespace {

// The separator also follows the last item, so items(2) gives "w1\r\nw2\r\n". Counts just over or
// under the required number make files that pass or fail.
std::string items(int count, std::string_view separator = "\r\n") {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "w" + std::to_string(i) + std::string(separator);
    return text;
}

TEST(WordLists, WordFileTakesItsFirst200Items) {
    WordFile words = parse_word_file(items(201));
    EXPECT_EQ(words[0], "w1");
    EXPECT_EQ(words[199], "w200");
    EXPECT_EQ(failure_code_of([] { parse_word_file(items(199)); }), fail::input_past_end);
    // Items are separated by commas or line ends; blanks before one are skipped,
    // and a quoted item keeps its comma.
    WordFile mixed = parse_word_file("  as is, \"so, to\",up on\r\n" + items(197, ","));
    // Three items written out and 197 generated make exactly 200. Finding w1 at index 3 also shows
    // that the line end after "up on" adds no empty item.
    EXPECT_EQ(mixed[0], "as is");
    EXPECT_EQ(mixed[1], "so, to");
    EXPECT_EQ(mixed[2], "up on");
    EXPECT_EQ(mixed[3], "w1");
}

TEST(WordLists, UserWordsAreFiftyWholeLines) {
    // Unlike the word files, user words are taken line by line: leading blanks, commas and quotes
    // stay, and an empty line counts as a word. The three lines here and words 4 to 50 make 50,
    // with both \r\n and \n as line ends.
    std::string text = "  two words, comma\r\n\"quoted\"\r\n\r\n";
    for (int i = 4; i <= 50; ++i) text += "word" + std::to_string(i) + "\n";
    UserWords words = parse_user_words(text);
    EXPECT_EQ(words[0], "  two words, comma");
    EXPECT_EQ(words[1], "\"quoted\"");
    EXPECT_EQ(words[2], "");
    EXPECT_EQ(words[49], "word50");
    EXPECT_EQ(failure_code_of([] { parse_user_words(items(49)); }), fail::input_past_end);
}

TEST(WordLists, InstalledWordFilesHold200LowerCaseItems) {
    Zinger z;
    for (const char* name : {"WORDS3", "WORDS4", "WORDS5", "WORDS6"}) {
        SCOPED_TRACE(std::string(name));
        WordFile words = read_word_file(z.sim.disk(), name);
        for (const std::string& w : words) {
            EXPECT_GE(w.size(), 2u);
            EXPECT_TRUE(std::none_of(w.begin(), w.end(), [](char c) {
                return c >= 'A' && c <= 'Z';
            })) << w;
        }
    }
    EXPECT_EQ(read_word_file(z.sim.disk(), "WORDS3")[0].size(), 3u);
    EXPECT_EQ(read_word_file(z.sim.disk(), "WORDS4")[0].size(), 4u);
    EXPECT_NE(read_word_file(z.sim.disk(), "WORDS5")[0].find(' '), std::string::npos);
    EXPECT_EQ(read_user_words(z.sim.disk()).size(), 50u);
}

TEST(WordLists, PicksAreFiftyDifferentPositions) {
    for (int seed : {0, 7, 59}) {
        SCOPED_TRACE(seed);
        SimMachine sim;
        sim.machine().randomize(seed);
        for (int game = 0; game < 20; ++game) {
            std::array<int, list_size> picks = draw_random_picks(sim.machine());
            // A set drops duplicates and sorts, so 50 members mean 50 different picks, and its
            // first and last members are the lowest and highest. Picks count from 1, not 0.
            std::set<int> distinct(picks.begin(), picks.end());
            EXPECT_EQ(distinct.size(), 50u);
            EXPECT_GE(*distinct.begin(), 1);
            EXPECT_LE(*distinct.rbegin(), 200);
        }
    }
}

TEST(WordLists, StartsWithTheSameSecondsDrawTheSamePicks) {
    auto picks_of_two_games = [](int hours, int seconds) {
        Zinger z;
        z.sim.set_time_of_day(hours, 30, seconds);
        ZingerState s = z.started();
        std::vector<int> both;
        // Two draws follow one start-up, so the comparison covers 100 picks. Moving the hour from
        // 9 to 14 must change none of them, while moving the second from 17 to 18 must change the
        // result.
        for (int game = 0; game < 2; ++game) {
            std::array<int, list_size> picks = draw_random_picks(s.m);
            both.insert(both.end(), picks.begin(), picks.end());
        }
        return both;
    };
    EXPECT_EQ(picks_of_two_games(9, 17), picks_of_two_games(14, 17));
    EXPECT_NE(picks_of_two_games(9, 17), picks_of_two_games(9, 18));
}

TEST(WordLists, DecorateCapitalisesOnlyALowerCaseFirstLetter) {
    // The underscore keeps this type from hiding the enum Case, which its second field needs.
    struct Case_ {
        const char* base;
        Case case_choice;
        const char* keys;
        const char* entry;
    };
    const Case_ cases[] = {
        {"ad", Case::Capital, ".  ", "Ad.  "},
        {"ad", Case::AsStored, "", "ad"},
        {"Ad", Case::AsStored, "", "Ad"},
        {"Zoo", Case::Capital, ",", "Zoo,"},
        {"9 lives", Case::Capital, " ", "9 lives "},
        {" up", Case::Capital, "", " up"},
        {"", Case::Capital, "", ""},
        {"", Case::Capital, ".  ", ".  "},
        {"to", Case::Capital, "\r", "To\r"},
    };
    for (const Case_& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(decorate(c.base, c.case_choice, c.keys), c.entry);
    }
}

TEST(WordLists, PlayListTakesEachDrillsSource) {
    WordSources sources;
    // Every entry names its origin: files[0] holds f3-1 to f3-200 and files[3] holds f6-1 to
    // f6-200, so a finished list shows the source and position of its words.
    for (int f = 0; f < 4; ++f) {
        for (int i = 0; i < word_file_items; ++i) {
            sources.files[f][i] = "f" + std::to_string(f + 3) + "-" + std::to_string(i + 1);
        }
    }
    for (int i = 0; i < user_word_lines; ++i) sources.user[i] = "user" + std::to_string(i + 1);
    std::array<int, list_size> picks{};
    // The picks fall from 200 in steps of 3 to 200 - 3 x 49 = 53. A pick is a position counted
    // from 1, so 200 has to take index 199, the entry that ends in -200.
    for (int i = 0; i < list_size; ++i) picks[i] = 200 - 3 * i;

    // Drill 1 ignores the picks and plays the built-in list in its own order, repeats included:
    // "no" stands at positions 3, 36 and 39.
    std::vector<std::string> drill1 = build_play_list(sources, 1, picks, "", Case::AsStored);
    EXPECT_EQ(drill1, std::vector<std::string>(std::begin(two_letters), std::end(two_letters)));
    EXPECT_EQ(drill1.front(), "ad");
    EXPECT_EQ(drill1[24], "is");
    EXPECT_EQ(drill1[25], "la");
    EXPECT_EQ(drill1.back(), "xi");
    EXPECT_EQ(std::count(drill1.begin(), drill1.end(), "no"), 3);
    std::vector<std::string> capital = build_play_list(sources, 1, picks, ".  ", Case::Capital);
    EXPECT_EQ(capital.front(), "Ad.  ");
    EXPECT_EQ(capital.back(), "Xi.  ");

    for (int drill = 2; drill <= 5; ++drill) {
        std::vector<std::string> list = build_play_list(sources, drill, picks, "", Case::AsStored);
        EXPECT_EQ(list[0], "f" + std::to_string(drill + 1) + "-200");
        EXPECT_EQ(list[49], "f" + std::to_string(drill + 1) + "-53");
    }
    // Drill 6 takes the user words in order, without the picks: the last entry is user50, although
    // picks[49] is 53.
    EXPECT_EQ(build_play_list(sources, 6, picks, " ", Case::Capital)[49], "User50 ");
}

TEST(WordLists, ShortWordFileFailsStartUpWithTheDiskMessage) {
    Zinger z;
    z.sim.put_file("WORDS5", items(199));
    EXPECT_EQ(z.run().how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(z.at(8, 20, 35), "A computer error has just occurred.");
    EXPECT_EQ(z.at(10, 20, 36), "Re-insert disk & close flap on door.");
    EXPECT_EQ(z.at(13, 20, 32), "Sorry about that little problem.");
    EXPECT_EQ(z.at(15, 20, 22), "Esc for Bulletin Board");
    EXPECT_EQ(z.at(23, 2, 29), "Press space bar to continue. ");
}

TEST(WordLists, EscLeavesAStartUpThatKeepsFailing) {
    struct Case {
        const char* file;
        int user_words_on;
    };
    for (const Case& c : {Case{"WORDS3", 0}, Case{"USERWORD", 1}}) {
        SCOPED_TRACE(c.file);
        Zinger z;
        z.settings.user_words_on = c.user_words_on;
        // Ten items are too few for either file, as a word file needs 200 and USERWORD 50.
        // USERWORD is read when user words are on, hence the switch in its case.
        z.put_file(c.file, items(10));
        z.key(" ");  // starts over, failing again
        z.key(keys::esc);
        EXPECT_EQ(z.run().how, RunOutcome::How::Switched);
        // The fixture's own switched member is filled by run_from, which run() does not use, so
        // the base fixture is asked instead.
        EXPECT_EQ(z.switched_to(), "drills");
        EXPECT_EQ(z.beeps(), 2);
    }
}

TEST(WordLists, DiskNotReadyAtStartUpReadsEveryFileAgainAfterAKey) {
    Zinger z;
    z.sim.files().inject_fault(DiskOp::Read, "WORDS6", fail::not_ready);
    z.sim.key(" ");
    EXPECT_EQ(z.run().how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(z.at(8, 31, 13), " Word Zinger ");
    EXPECT_EQ(z.beeps(), 1);
}

TEST(WordLists, UserWordsAreReadOnlyWhenSwitchedOn) {
    Zinger off;
    // The fault lies in wait on USERWORD: a start-up that read the file with the switch off would
    // show an error instead of the title.
    off.sim.files().inject_fault(DiskOp::Read, "USERWORD", fail::file_not_found, 100);
    EXPECT_EQ(off.run().how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(off.at(8, 31, 13), " Word Zinger ");

    Zinger on;
    on.settings.user_words_on = 1;
    // One line short of 50. This failure is expected to bring the bug lines, where a short WORDS5
    // brings the request to re-insert the disk.
    on.sim.put_file("USERWORD", items(49));
    EXPECT_EQ(on.run().how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(on.at(8, 20, 35), "A computer error has just occurred.");
    EXPECT_EQ(on.row(9), "You have found a program bug in line 20");
    EXPECT_EQ(on.row(10), "Please tell your instructor.");
    EXPECT_EQ(on.row(11), "The program will be re-run from the beginning.");
}

}  // namespace
}  // namespace zinger_test
