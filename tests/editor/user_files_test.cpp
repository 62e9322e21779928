// SPDX-License-Identifier: MIT
// The user exam and word files: what EXAMS reads from them and writes back.
#include "editor/user_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/failure.h"
#include "sim/sim_machine.h"

namespace {

using namespace clv;
using namespace clv::exams;

// Every want list has exactly count entries: missing lines come back as empty strings and lines
// past count are dropped, so an entry's index is its line number in the file less one.
TEST(UserFiles, ReadsUpToTheCountAndLeavesTheRestEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t count;
        std::vector<std::string> want;
    };
    // The end-of-file literal is split after \x1a because b is also a hex digit and would
    // otherwise join the escape.
    const std::vector<Case> cases = {
        {"shorter file", "one\r\ntwo\r\n", 4, {"one", "two", "", ""}},
        {"longer file", "a\r\nb\r\nc\r\nd\r\n", 2, {"a", "b"}},
        {"LF and lone CR ends", "a\nb\rc\r\n", 3, {"a", "b", "c"}},
        {"no last line end", "a\r\nlast", 3, {"a", "last", ""}},
        {"blanks, commas and quotes kept", "  a, \"b\"  \r\n", 1, {"  a, \"b\"  "}},
        {"empty lines kept in place", "\r\n\r\nthird\r\n", 3, {"", "", "third"}},
        {"end-of-file mark ends the data",
         "a\r\n\x1a"
         "b\r\n",
         2,
         {"a", ""}},
        {"empty file", "", 2, {"", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_user_lines(c.bytes, c.count), c.want) << c.name;
    }
}

TEST(UserFiles, LinesOfAnyLengthAreTakenWhole) {
    const std::string long_line(300, 'x');
    EXPECT_EQ(parse_user_lines(long_line + "\r\n", 1), std::vector<std::string>{long_line});
}

// Unlike parse_user_lines, this parser does not pad. Three entries asked of a two-line file fail
// with input_past_end, while a longer file still gives its first two, blanks kept.
TEST(UserFiles, AReferenceCopyMustHoldTheFullCount) {
    EXPECT_EQ(parse_reference_lines("a  \r\nb\r\nc\r\n", 2),
              (std::vector<std::string>{"a  ", "b"}));
    EXPECT_EQ(failure_code_of([] { parse_reference_lines("a\r\nb\r\n", 3); }),
              fail::input_past_end);
    EXPECT_EQ(failure_code_of([] { parse_reference_lines("", 1); }), fail::input_past_end);
}

// An empty entry still writes its own CR LF; without it the later entries would move up one place
// on reading back.
TEST(UserFiles, WritesEveryEntryEndedCrLf) {
    EXPECT_EQ(format_user_lines({"one", "", "two words"}), "one\r\n\r\ntwo words\r\n");
    EXPECT_EQ(trim_trailing_blanks("ends in blanks   "), "ends in blanks");
    EXPECT_EQ(trim_trailing_blanks("  lead kept"), "  lead kept");
    EXPECT_EQ(trim_trailing_blanks("   "), "");
}

TEST(UserFiles, KindsNameTheirFiles) {
    EXPECT_EQ(kind_name(Kind::Exams), "Exams");
    EXPECT_EQ(kind_name(Kind::Words), "Word Zinger");
    EXPECT_STREQ(working_file(Kind::Words), "USERWORD");
    EXPECT_STREQ(reference_file(Kind::Exams), "USEREXAM.BAC");
    EXPECT_EQ(entry_count(Kind::Exams), 24u);
    EXPECT_EQ(entry_count(Kind::Words), 50u);
}

// The list has 50 entries because that is entry_count(Kind::Words). Filling only the first and
// last shows that the 48 empty ones between them hold their places.
TEST(UserFiles, WritingAndReadingBackGiveTheSameEntries) {
    SimMachine sim;
    std::vector<std::string> words(50);
    words[0] = "two words";
    words[49] = "last";
    write_user_file(sim.disk(), Kind::Words, words);
    EXPECT_EQ(read_user_file(sim.disk(), Kind::Words), words);
}

}  // namespace
