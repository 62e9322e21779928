// SPDX-License-Identifier: MIT
// Items of the suite's text files: separators, quotes, blanks, line ends and limits.
#include "classdir/items.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "machine/failure.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

// One reader serves the whole test, so each expectation starts where the call before it stopped. A
// line end separates items just as a comma does, which is why "x" and "next" come out as two
// items.
TEST(ItemReader, QuotesBlanksAndLineEnds) {
    ItemReader r("  \"a, b\" junk , plain text  ,\"\",x\r\n\"next\"\n7\n  -1.5e1,,3.5\r\n");
    EXPECT_EQ(r.text(), "a, b");  // commas inside quotes kept, the rest after the quote dropped
    EXPECT_EQ(r.text(), "plain text");
    EXPECT_EQ(r.text(), "");
    EXPECT_EQ(r.text(), "x");
    EXPECT_EQ(r.text(), "next");  // LF-only line ends read as well as CR LF
    EXPECT_EQ(r.whole(), 7);
    EXPECT_DOUBLE_EQ(r.number(), -15);
    EXPECT_EQ(r.number(), 0);  // an empty item is 0
    EXPECT_EQ(r.whole(), 4);   // rounded to the nearest
    EXPECT_TRUE(r.at_end());
    EXPECT_EQ(failure_code_of([&] { r.text(); }), fail::input_past_end);
}

// The item 2.5 must give 3, where rounding halves to even would give 2, and -0.5 must give -1
// rather than 0. D works as an exponent letter like E, so 2.5D1 is 25. The last case is the lowest
// 32-bit value and must still fit.
TEST(ItemReader, WholeNumbersRoundHalvesAwayFromZero) {
    const std::pair<const char*, long> cases[] = {
        {"2.5", 3},    {"-2.5", -3},  {"2.4999", 2},
        {"-0.5", -1},  {"0.49", 0},   {"+7.5", 8},
        {"1E3", 1000}, {"2.5D1", 25}, {"-2147483648", -2147483648L},
    };
    for (const auto& [item, expected] : cases) {
        ItemReader r(item);
        EXPECT_EQ(r.whole(), expected) << item;
    }
    // What the C library's number parser would take but the files never hold.
    for (const char* item : {"0x10", "inf", "nan", "1e999", "1e-999", "5 5"}) {
        ItemReader r(item);
        EXPECT_EQ(failure_code_of([&] { r.number(); }), fail::type_mismatch) << item;
    }
}

// The byte 0x1A ends the input although it is still unread, so at_end() is true right after
// "second". line() takes commas as plain characters.
TEST(ItemReader, LinesAndEndOfFileMark) {
    ItemReader r("first, line\r\nsecond\n\x1a");
    EXPECT_EQ(r.line(), "first, line");
    EXPECT_FALSE(r.at_end());
    EXPECT_EQ(r.line(), "second");
    EXPECT_TRUE(r.at_end());
    EXPECT_EQ(failure_code_of([&] { r.line(); }), fail::input_past_end);
}

TEST(ItemReader, ItemsAndLinesOfAtMost255Characters) {
    std::string fits(255, 'x');
    std::string over(256, 'x');
    struct Case {
        std::string bytes;
        int code;
    };
    // Quotes do not count towards the limit: 255 characters in quotes take 257 bytes and still
    // pass. The last case has no closing quote and fails for its length, not for running out of
    // input. Code 0 means that nothing failed.
    for (const Case& c :
         {Case{fits + ",", 0}, Case{over + ",", fail::text_too_long}, Case{"\"" + fits + "\"", 0},
          Case{"\"" + over + "\"", fail::text_too_long}, Case{"\"" + over, fail::text_too_long}}) {
        ItemReader r(c.bytes);
        std::string got;
        EXPECT_EQ(failure_code_of([&] { got = r.text(); }), c.code) << c.bytes.size();
        if (c.code == 0) {
            EXPECT_EQ(got, fits);
        }
    }
    ItemReader ok(fits + "\r\n");
    EXPECT_EQ(ok.line(), fits);
    ItemReader long_line(over + "\r\n");
    EXPECT_EQ(failure_code_of([&] { long_line.line(); }), fail::text_too_long);
}

TEST(ItemReader, NumbersThatAreNotNumbers) {
    for (const char* bad : {"abc", "1x", "1 2", "--1", ".", "1e", "inf", "nan", "0x10", "1e999"}) {
        ItemReader r(bad);
        EXPECT_EQ(failure_code_of([&] { r.number(); }), fail::type_mismatch) << bad;
    }
    // This is a good number but above 2147483647, so it is whole() that refuses it, not the
    // parsing.
    ItemReader big("3000000000");
    EXPECT_EQ(failure_code_of([&] { big.whole(); }), fail::type_mismatch);
    ItemReader fine("+12, .5 ,1D2");
    EXPECT_EQ(fine.number(), 12);
    EXPECT_EQ(fine.number(), 0.5);
    EXPECT_EQ(fine.number(), 100);
}

TEST(ItemReader, JunkEndsInAFailureOrTheEnd) {
    std::string junk;
    // Because 7919 is odd, each run of 256 steps yields every byte value once, so quotes, commas,
    // line ends and the end mark all occur.
    for (int i = 0; i < 20000; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
    ItemReader r(junk);
    int items = 0;
    int code = 0;
    // The cap is far above what 20000 bytes can hold. A reader that stopped advancing would leave
    // the loop with code 0 and fail the check below instead of hanging.
    while (code == 0 && items < 100000) {
        code = failure_code_of([&] { r.text(); });
        ++items;
    }
    EXPECT_TRUE(code == fail::input_past_end || code == fail::text_too_long) << code;
}

TEST(ItemWriter, CommasQuotesAndCrLf) {
    ItemWriter w;
    w.number(1);
    w.text("a, b");
    w.number(30000);
    w.number(-1.5);
    w.end_line();
    w.line("whole line");
    w.text("say \"hi\"");
    w.end_line();
    // Texts are quoted so that "a, b" reads back as one item. A double quote inside a text is
    // written as a single one, since the reader would take it for the closing quote, so such a
    // text does not come back unchanged. line() writes its text bare.
    EXPECT_EQ(w.bytes(), "1,\"a, b\",30000,-1.5\r\nwhole line\r\n\"say 'hi'\"\r\n");
    ItemReader r(w.bytes());
    EXPECT_EQ(r.whole(), 1);
    EXPECT_EQ(r.text(), "a, b");
}

}  // namespace
}  // namespace clv
