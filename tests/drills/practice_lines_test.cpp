// SPDX-License-Identifier: MIT
// The practice drill's line maker on the course's own lesson files: the keys a
// student misses come up far more often than in the course, every line is
// made of course words and fits where an exercise line does, and the seed
// alone decides the lines.
#include "drills/practice_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drills/course_files.h"

namespace {

using namespace clv::drills;

// Lines 1-24 of the 48 lesson files the course comes with.
std::vector<std::string> course_lines() {
    std::vector<std::string> lines;
    for (int n = 1; n <= lesson_exercise_count; ++n) {
        const std::string name =
            lesson_file_name(topic_of_exercise(n), std::string(1, letter_of_exercise(n)));
        std::ifstream in(std::string(CLAVITOR_SOURCE_DATA_DIR) + "/" + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const auto lesson = parse_lesson(bytes.str());
        lines.insert(lines.end(), lesson.begin() + 1, lesson.end());
    }
    return lines;
}

// The share of the characters of `lines`, blanks left out, that are one of `keys`.
double share_of(const std::vector<std::string>& lines, std::string_view keys) {
    long hits = 0, all = 0;
    for (const std::string& line : lines) {
        for (char c : line) {
            if (c == ' ') continue;
            ++all;
            if (keys.find(c) != std::string_view::npos) ++hits;
        }
    }
    return all == 0 ? 0 : static_cast<double>(hits) / static_cast<double>(all);
}

std::size_t longest(const std::vector<std::string>& lines) {
    std::size_t most = 0;
    for (const std::string& l : lines) most = std::max(most, l.size());
    return most;
}

TEST(PracticeLines, MissedKeysComeUpThreeTimesAsOftenInCourseWords) {
    const std::vector<std::string> course = course_lines();
    ASSERT_EQ(course.size(), 48u * 24u);
    const std::vector<std::string> words = course_words(course);
    const std::set<std::string> word_set(words.begin(), words.end());
    const std::size_t width = longest(course);

    struct Case {
        MissedKeys missed;
        std::string practised;  // the keys the drill is made for
    };
    const Case cases[] = {
        {{{'q', 5}, {'z', 4}}, "qz"},
        {{{'z', 2}, {'q', 2}}, "qz"},  // equal counts: the lower key first
        {{{'x', 3}, {'v', 2}, {'b', 2}}, "xbv"},
        {{{'1', 4}, {'7', 3}}, "17"},
        {{{'p', 6}, {'k', 2}, {',', 2}}, "p,k"},
        // The blank and a key missed once are not practised.
        {{{' ', 9}, {'j', 3}, {'e', 1}}, "j"},
        // At most four keys: the four missed most.
        {{{'q', 9}, {'z', 8}, {'x', 7}, {'j', 6}, {'v', 5}}, "qzxj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.practised);
        EXPECT_EQ(practised_keys(c.missed, words, width), c.practised);
        const auto lines = practice_lines(c.missed, words, width, practice_line_total, 7);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(practice_line_total));
        EXPECT_GE(share_of(lines, c.practised), 3 * share_of(course, c.practised));
        for (const std::string& line : lines) {
            EXPECT_FALSE(line.empty());
            EXPECT_LE(line.size(), width) << line;
            std::istringstream in(line);
            std::string word;
            int blanks = 0;
            while (in >> word) {
                EXPECT_TRUE(word_set.count(word)) << word << " in " << line;
                ++blanks;
            }
            // One blank between words, none at the ends.
            EXPECT_EQ(std::count(line.begin(), line.end(), ' '), blanks - 1) << line;
        }
        EXPECT_EQ(practice_lines(c.missed, words, width, practice_line_total, 7), lines);
        EXPECT_NE(practice_lines(c.missed, words, width, practice_line_total, 8), lines);
    }
}

TEST(PracticeLines, TooFewMissedKeysGiveNoLines) {
    const std::vector<std::string> course = course_lines();
    const std::vector<std::string> words = course_words(course);
    const MissedKeys too_few[] = {
        {},          {{'q', 1}, {'z', 1}},  // each missed once
        {{' ', 12}},                        // the blank alone
        {{'~', 5}},                         // a key no course word holds
        {{7, 5}},                           // no key at all
    };
    for (const MissedKeys& missed : too_few) {
        EXPECT_EQ(practised_keys(missed, words, longest(course)), "");
        EXPECT_TRUE(practice_lines(missed, words, longest(course), practice_line_total, 1).empty());
    }
}

TEST(PracticeLines, NarrowLinesAndWordsOfPrintableCharacters) {
    const std::vector<std::string> words =
        course_words({"  quiz  size\t9 a", "qq quartz-like zz size", "qu\x01z quiz"});
    EXPECT_EQ(words, (std::vector<std::string>{"quiz", "a", "qq", "quartz-like", "zz", "size"}));
    // Width 8: "quartz-like" does not fit, "qq" and "zz" are one key alone and
    // "a" has none, so each line is "quiz" or "size", never the same twice running.
    const auto lines = practice_lines({{'q', 3}, {'z', 2}}, words, 8, 4, 3);
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i] == "quiz" || lines[i] == "size") << lines[i];
        if (i > 0) {
            EXPECT_NE(lines[i], lines[i - 1]);
        }
    }
}

}  // namespace
