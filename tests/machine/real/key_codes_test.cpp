// SPDX-License-Identifier: MIT
// The bytes a terminal sends, decoded into the keys the programs read.
#include "machine/real/key_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clv::real {
namespace {

// The keys as text: characters as they are, a special key as <scan code>.
std::string shown(const std::vector<Key>& keys) {
    std::string out;
    for (const Key& k : keys) {
        if (k.size() == 2 && k[0] == '\0') {
            out += "<" + std::to_string(static_cast<unsigned char>(k[1])) + ">";
        } else if (k == keys::esc) {
            out += "<esc>";
        } else {
            out += k;
        }
    }
    return out;
}

std::string decoded(const std::string& bytes, Charset charset = Charset::Utf8) {
    static const KeySequences sequences = KeySequences::common();
    DecodedKeys d = decode_keys(bytes, sequences, charset, true);
    EXPECT_EQ(d.used, bytes.size()) << "complete input is used up";
    return shown(d.keys);
}

TEST(DecodeKeys, InvalidUtf8DropsOnlyTheBadBytes) {
    struct Case {
        const char* bytes;
        const char* keys;
    } cases[] = {
        {"\xff"
         "ABCDEFGHIJ",
         "ABCDEFGHIJ"},
        {"A\xff"
         "B",
         "AB"},
        {"A\xc3"
         "B",
         "AB"},  // a lead byte broken off by a plain one
        {"A\xe2\x82"
         "B",
         "AB"},  // two of three bytes
        {"\xc0\xaf"
         "x",
         "x"},  // an overlong form
        {"\xed\xa0\x80"
         "x",
         "x"},  // a surrogate
        {"\x80\xbf"
         "x",
         "x"},                       // continuation bytes with no lead
        {"caf\xc3\xa9", "caf\x82"},  // é is CP437 130
        {"\xe2\x94\x82", "\xb3"},    // a box line, CP437 179
        {"A\xe2\x82", "A"},          // cut short at the end
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.bytes), c.keys) << c.bytes;
    // Without UTF-8 a byte is a character of its own (Latin-1).
    EXPECT_EQ(decoded("\xe9", Charset::Ascii), "\x82");
}

TEST(DecodeKeys, EscapeSequencesAreOneKeyOrNothing) {
    struct Case {
        const char* bytes;
        const char* keys;
    } cases[] = {
        {"\033[A\033OA", "<72><72>"},  // the up arrow in both cursor-key modes
        {"\033Ow\033OM", "7\r"},       // the numeric keypad types its characters
        {"\033[3~\033[24~\033[[A", "<83><134><59>"},
        {"a\033[<0;10;5Mb", "ab"},  // mouse reports are dropped whole
        {"a\033[<0;10;5mb", "ab"},
        {"a\033[M !!b", "ab"},  // the oldest mouse report: three bytes follow
        {"a\033[32;10;5Mb", "ab"},
        {"a\033[Ib\033[O", "ab"},  // focus in, focus out
        {"a\033[1;5Ab", "a<0>b"},  // Ctrl+Up: one key no program knows
        {"\033[99x", "<0>"},
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.bytes), c.keys) << c.bytes + 1;
}

TEST(DecodeKeys, EscIsEscOnlyAlone) {
    struct Case {
        const char* bytes;
        const char* keys;
    } cases[] = {
        {"\033", "<esc>"},
        {"\033a", "<30>"},            // Alt+a is the PC's Alt+A, not Esc and a
        {"\033Q\0332", "<16><121>"},  // Alt+Q, Alt+2
        {"\033\r", "<0>"},            // Alt+Enter
        {"\033\033", "<0>"},
        {"\033\033[A", "<0>"},      // Alt+Up
        {"\033\xc3\xa9x", "<0>x"},  // Alt+é
        {"\033[", "<0>"},           // a sequence cut short is one key
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.bytes), c.keys) << c.bytes + 1;
}

TEST(DecodeKeys, AKeyCutShortWaitsForItsRest) {
    const KeySequences sequences = KeySequences::common();
    for (const std::string start : {"x\033", "x\033[", "x\033[1;", "x\033O", "x\xe2\x82",
                                    "x\033[M!", "x\033\033", "x\033[["}) {
        DecodedKeys d = decode_keys(start, sequences, Charset::Utf8, false);
        EXPECT_EQ(shown(d.keys), "x") << start.substr(1);
        EXPECT_EQ(d.used, 1u) << start.substr(1);
    }
    // Its rest, read later, makes one key with it and nothing spills over.
    const std::string typed = std::string("x\033") + "a" + "y";
    DecodedKeys first = decode_keys(typed.substr(0, 2), sequences, Charset::Utf8, false);
    DecodedKeys rest = decode_keys(typed.substr(first.used), sequences, Charset::Utf8, false);
    EXPECT_EQ(shown(first.keys) + shown(rest.keys), "x<30>y");
}

}  // namespace
}  // namespace clv::real
