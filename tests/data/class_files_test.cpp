// SPDX-License-Identifier: MIT
// The class files in data/ that a class directory is installed with: every file
// of the right shape, the key rule of the letter and number exercises, and the
// checks themselves shown to catch the faults they look for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "drills/course_files.h"
#include "drills/state.h"
#include "machine/disk.h"
#include "sim/sim_machine.h"
#include "tests/data/class_files_helpers.h"

namespace clv::testing {
namespace {

using drills::lesson_file_name;

// Runs the checks over two kinds of input: the installed files, and small fixtures that show the
// checks at work. data_file reads raw bytes, data_lines splits them and adds line-end problems to
// the caller's list, and append joins that list with what a check returns. The tests of installed
// files print the whole list through joined, so one run can name the faults of several files. The
// key table comes from the drills code and is not copied here.
std::string data_file(const std::string& name) {
    std::ifstream in(std::string(CLAVITOR_SOURCE_DATA_DIR) + "/" + name, std::ios::binary);
    // The expectation does not stop the test. A missing file gives an empty string, so the
    // line-count checks complain as well.
    EXPECT_TRUE(in) << name << " is missing from data/";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> data_lines(const std::string& name, Problems& problems) {
    return crlf_lines(name, data_file(name), problems);
}

// Exercise 9, for example, is topic 2, letter 'c', and so the file ADVc.
std::string lesson_name(int exercise) {
    return lesson_file_name(drills::topic_of_exercise(exercise),
                            std::string(1, drills::letter_of_exercise(exercise)));
}

// set_key_tables must run before the table is read. The array is returned by value, so it outlives
// the simulated machine and the state, which end with this function.
std::array<std::string, 19> drills_lesson_keys() {
    SimMachine sim;
    drills::DrillsState s(sim.machine());
    drills::set_key_tables(s);
    return s.lesson_keys;
}

std::string joined(const Problems& problems) {
    std::string out;
    for (const std::string& p : problems) out += p + "\n";
    return out;
}

void append(Problems& to, const Problems& from) { to.insert(to.end(), from.begin(), from.end()); }

TEST(ClassFiles, MenusHoldEightTopicsAndFortyNineExercisesThatFitTheFrame) {
    Problems p;
    std::vector<std::string> topics = data_lines("MAINMENU", p);
    std::vector<std::string> exercises = data_lines("SUBMENU", p);
    append(p, check_menu("MAINMENU", topics, 8, 32));
    append(p, check_menu("SUBMENU", exercises, 49, 32));
    EXPECT_TRUE(p.empty()) << joined(p);
    // The error analysis sends students to the first three topics by these names.
    ASSERT_GE(topics.size(), 3u);
    EXPECT_EQ(topics[0], "Beginning Letter Keys");
    EXPECT_EQ(topics[1], "Advanced Letter Keys");
    EXPECT_EQ(topics[2], "Numbers & Symbols");
}

TEST(ClassFiles, EveryLessonHas24TypableLinesReadBackUnchanged) {
    Disk disk(CLAVITOR_SOURCE_DATA_DIR);
    Problems p;
    for (int n = 1; n <= drills::lesson_exercise_count; ++n) {
        const std::string name = lesson_name(n);
        std::vector<std::string> lines = data_lines(name, p);
        append(p, check_lesson(name, lines));
        // A short file has already been reported by check_lesson. It is skipped because
        // read_lesson raises a failure when the lines run out, and lines[i - 1] would read past
        // the end of the vector.
        if (lines.size() < 24) continue;
        // The reader numbers its lines from 1 and the vector from 0, hence i against i - 1 below.
        auto loaded = drills::read_lesson(disk, name);
        for (int i = 1; i <= 24; ++i) EXPECT_EQ(loaded[i], lines[i - 1]) << name << " line " << i;
    }
    EXPECT_TRUE(p.empty()) << joined(p);
}

TEST(ClassFiles, ExercisesOneToEighteenDrillTheirKeysWithOnlyKeysTaughtSoFar) {
    const auto lesson_keys = drills_lesson_keys();
    Problems p;
    for (int n = 1; n <= 18; ++n) {
        std::vector<std::string> lines = data_lines(lesson_name(n), p);
        append(p, check_key_rule(n, lines, lesson_keys));
    }
    EXPECT_TRUE(p.empty()) << joined(p);
}

TEST(ClassFiles, WordListsHold200DifferentItemsOfTheirKind) {
    const std::pair<const char*, WordKind> lists[] = {{"WORDS3", WordKind::Three},
                                                      {"WORDS4", WordKind::Four},
                                                      {"WORDS5", WordKind::ShortPhrases},
                                                      {"WORDS6", WordKind::LongPhrases}};
    Problems p;
    for (const auto& [name, kind] : lists) {
        // Called for its line-end problems alone; the lines are dropped because check_word_list
        // parses the raw bytes itself.
        data_lines(name, p);
        append(p, check_word_list(name, data_file(name), kind));
    }
    EXPECT_TRUE(p.empty()) << joined(p);
}

TEST(ClassFiles, UserExamAndWordsMatchTheirReferenceCopies) {
    Problems p;
    std::vector<std::string> exam = data_lines("USEREXAM", p);
    std::vector<std::string> words = data_lines("USERWORD", p);
    append(p, check_user_exam("USEREXAM", exam));
    append(p, check_user_words("USERWORD", words));
    EXPECT_TRUE(p.empty()) << joined(p);
    EXPECT_EQ(data_file("USEREXAM.BAC"), data_file("USEREXAM"));
    EXPECT_EQ(data_file("USERWORD.BAC"), data_file("USERWORD"));
}

// Each check, fed a small file with one fault, names that fault; a sound file
// passes. `expected` empty means no problem may be reported.
TEST(ClassFileChecks, NameTheFaultInASmallFixture) {
    // The fixtures rely on the real key table, so a change to its entries can call for new fixture
    // texts, such as "rv vr rave" for exercise 7.
    const auto lesson_keys = drills_lesson_keys();
    auto lines_of = [](std::string_view bytes) {
        Problems ignored;
        return crlf_lines("F", bytes, ignored);
    };
    auto lesson = [](std::size_t count, const std::string& text) {
        return std::vector<std::string>(count, text);
    };
    // `lines` is a copy, so ex2 stays as it is for the other cases; n counts from 1 like the line
    // numbers in the problem texts.
    auto with_line = [](std::vector<std::string> lines, std::size_t n, const std::string& text) {
        lines[n - 1] = text;
        return lines;
    };
    // Builds `count` different three-letter words: i = 0 gives "aaa", 1 "aba", 26 "baa", 199
    // "hra". The third letter stays 'a' below 676, so a `last` of "zzz" is new to the list and one
    // of "aaa" repeats its first item. With a count of 199, `last` is item 200 and the total stays
    // right.
    auto items = [](int count, const std::string& last = "") {
        std::string bytes;
        for (int i = 0; i < count; ++i) {
            std::string w = {static_cast<char>('a' + i / 26 % 26), static_cast<char>('a' + i % 26),
                             static_cast<char>('a' + i / 676)};
            bytes += w + "\r\n";
        }
        return bytes + last;
    };
    auto crlf = [](std::string_view bytes) {
        Problems p;
        crlf_lines("F", bytes, p);
        return p;
    };
    // The letters g, h, f and j are all allowed in exercise 2. Each line holds g three times, in
    // "gh", "hg" and "fgf", which gives 48 in the 16 practice lines.
    std::vector<std::string> ex2 = lesson(24, "gh hg fgf jhj");

    // The checks run while the table is built, so a case holds their finished result. `expected`
    // is a part of the joined text, not the whole, because a fixture may raise more than one
    // problem: the word lists of two phrases also run out of items.
    struct Case {
        const char* what;
        Problems problems;
        const char* expected;
    };
    // In exercise 16, "4+5 6-2 3*3 8/4" drills four signs once a line, 16 times in practice and 8
    // in the check, which leaves '.' as the one missing. Exercise 2 refuses 'H' because capitals
    // start at exercise 7; there "Rave Vic" passes and "Rave Mo" fails on M.
    const Case cases[] = {
        {"sound CR LF text", crlf("a line\r\nanother\r\n"), ""},
        {"LF alone", crlf("a line\nanother\r\n"), "LF without CR"},
        {"CR alone", crlf("a line\ranother\r\n"), "CR without LF"},
        {"trailing blank", crlf("a line \r\n"), "trailing blank"},
        {"tab", crlf("a\tline\r\n"), "character code 9"},
        {"CP437 letter", crlf("caf\x82\r\n"), "character code 130"},
        {"no last line end", crlf("a line\r\nlast"), "no line end"},
        {"menu short", check_menu("M", lines_of("a\r\nb\r\n"), 3, 32), "2 lines, not 3"},
        {"menu title too long", check_menu("M", {std::string(33, 'x')}, 1, 32), "33 characters"},
        {"menu title twice", check_menu("M", {"Drill", "Drill"}, 2, 32), "title twice"},
        {"lesson sound", check_lesson("L", lesson(24, "asdf jkl;")), ""},
        {"lesson 23 lines", check_lesson("L", lesson(23, "asdf")), "23 lines, not 24"},
        {"lesson 80 columns",
         check_lesson("L", with_line(lesson(24, "a"), 9, std::string(80, 'a'))), "80 characters"},
        {"lesson leading blank", check_lesson("L", with_line(lesson(24, "a"), 3, " a")),
         "leading blank"},
        {"lesson empty line", check_lesson("L", with_line(lesson(24, "a"), 5, "")), "empty line"},
        {"words sound", check_word_list("W", items(200), WordKind::Three), ""},
        {"words 199", check_word_list("W", items(199), WordKind::Three), "failure 62"},
        {"words 201", check_word_list("W", items(201), WordKind::Three), "more than 200"},
        {"words duplicate", check_word_list("W", items(199, "aaa\r\n"), WordKind::Three),
         "duplicate"},
        {"words wrong length", check_word_list("W", items(199, "cats\r\n"), WordKind::Three),
         "not one word of 3"},
        {"words capital", check_word_list("W", items(199, "Cat\r\n"), WordKind::Three),
         "not lower-case"},
        {"words needless quotes", check_word_list("W", items(199, "\"zzz\"\r\n"), WordKind::Three),
         "quoted item without a comma"},
        {"short phrase without two letters",
         check_word_list("W", "go on\r\n" + std::string("the cat\r\n"), WordKind::ShortPhrases),
         "no two-letter word"},
        {"long phrase with a short word",
         check_word_list("W", "good morning\r\nbig city\r\n", WordKind::LongPhrases),
         "word \"big\" shorter than 4"},
        {"exercise 2 sound", check_key_rule(2, ex2, lesson_keys), ""},
        {"exercise 2 uses e", check_key_rule(2, with_line(ex2, 4, "he had"), lesson_keys),
         "key 'e' not taught yet"},
        {"exercise 2 uses a capital", check_key_rule(2, with_line(ex2, 4, "Hag"), lesson_keys),
         "key 'H' not taught yet"},
        {"exercise 2 without g in the check",
         check_key_rule(
             2,
             [&] {
                 auto l = ex2;
                 for (int i = 16; i < 24; ++i) l[i] = "hah";
                 return l;
             }(),
             lesson_keys),
         "key 'g' drilled 48 times in practice, 0 in the progress check"},
        {"exercise 7 capital of a taught letter",
         check_key_rule(7, with_line(lesson(24, "rv vr rave"), 2, "Rave Vic"), lesson_keys), ""},
        {"exercise 7 capital of an untaught letter",
         check_key_rule(7, with_line(lesson(24, "rv vr rave"), 2, "Rave Mo"), lesson_keys),
         "key 'M' not taught yet"},
        {"keypad digits with a sign",
         check_key_rule(15, with_line(lesson(24, "1234567890"), 2, "4+5"), lesson_keys),
         "key '+' not taught yet"},
        {"keypad digits with a letter",
         check_key_rule(15, with_line(lesson(24, "1234567890"), 2, "45 a"), lesson_keys),
         "key 'a' not taught yet"},
        {"keypad signs missing one", check_key_rule(16, lesson(24, "4+5 6-2 3*3 8/4"), lesson_keys),
         "key '.' drilled 0 times"},
        {"user exam line too long", check_user_exam("E", lesson(24, std::string(71, 'e'))),
         "71 characters"},
        {"user words too short", check_user_words("U", with_line(lesson(50, "abc"), 1, "ab")),
         "2 characters"},
        {"user words repeated", check_user_words("U", lesson(50, "word")), "duplicate"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since the cases share the expectations below.
        SCOPED_TRACE(c.what);
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(c.problems.empty()) << joined(c.problems);
        } else {
            EXPECT_NE(joined(c.problems).find(c.expected), std::string::npos)
                << "wanted \"" << c.expected << "\", got:\n"
                << joined(c.problems);
        }
    }
}

}  // namespace
}  // namespace clv::testing
