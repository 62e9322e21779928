// SPDX-License-Identifier: MIT
// The bytes a terminal sends, decoded into the keys the programs read.
#include "real/key_codes.h"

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

// Every sequence the decoder knows, each against the PC scan code a program
// reads for it (written out as numbers, not through the decoder's own names).
TEST(DecodeKeys, EveryKnownSequenceIsItsPcKey) {
    struct Case {
        const char* bytes;
        const char* keys;
    } cases[] = {
        // Home and End in all three forms (CSI, SS3, VT220 and rxvt numbers).
        {"\033[H", "<71>"},
        {"\033OH", "<71>"},
        {"\033[1~", "<71>"},
        {"\033[7~", "<71>"},
        {"\033[F", "<79>"},
        {"\033OF", "<79>"},
        {"\033[4~", "<79>"},
        {"\033[8~", "<79>"},
        // The cursor keys in both modes, the editing keys, keypad 5, Shift+Tab.
        {"\033[A\033OA", "<72><72>"},
        {"\033[B\033OB", "<80><80>"},
        {"\033[C\033OC", "<77><77>"},
        {"\033[D\033OD", "<75><75>"},
        {"\033[2~", "<82>"},
        {"\033[3~", "<83>"},
        {"\033[5~", "<73>"},
        {"\033[6~", "<81>"},
        {"\033[E\033OE\033[G", "<76><76><76>"},
        {"\033[Z", "<15>"},
        // F1 to F12: xterm's SS3 and CSI forms, the Linux console's, VT220's.
        {"\033OP\033OQ\033OR\033OS", "<59><60><61><62>"},
        {"\033[[A\033[[B\033[[C\033[[D\033[[E", "<59><60><61><62><63>"},
        {"\033[11~\033[12~\033[13~\033[14~\033[15~", "<59><60><61><62><63>"},
        {"\033[17~\033[18~\033[19~\033[20~\033[21~", "<64><65><66><67><68>"},
        {"\033[23~\033[24~", "<133><134>"},
        // The numeric keypad in application mode types its characters.
        {"\033Op\033Oq\033Or\033Os\033Ot", "01234"},
        {"\033Ou\033Ov\033Ow\033Ox\033Oy", "56789"},
        {"\033On\033Ok\033Om\033Oj\033Oo\033OM", ".+-*/\r"},
        // Alt with a letter, either case, and with a digit.
        {"\033q\033w\033e\033r\033t\033y\033u\033i\033o\033p",
         "<16><17><18><19><20><21><22><23><24><25>"},
        {"\033a\033s\033d\033f\033g\033h\033j\033k\033l", "<30><31><32><33><34><35><36><37><38>"},
        {"\033z\033x\033c\033v\033b\033n\033m", "<44><45><46><47><48><49><50>"},
        {"\033Z\033M", "<44><50>"},
        {"\0331\0339\0330", "<120><128><129>"},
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

TEST(KeyInput, AReadWithoutWaitingLastsUntilAKeyCutShortIsDecided) {
    constexpr std::int64_t delay = KeyInput::escape_delay_us;
    KeyInput input(KeySequences::common(), Charset::Utf8);
    std::vector<Key> keys;
    // A whole key is there at once: the read does not wait.
    input.add("x", 1000, keys);
    EXPECT_EQ(shown(keys), "x");
    EXPECT_EQ(input.read_deadline_us(5000), 5000);

    // A lone ESC, read only when a pause that read nothing is over: the read
    // that finds it goes on until the escape delay has passed, and at that
    // deadline the ESC is the Esc key.
    keys.clear();
    input.add("\033", 8000, keys);
    EXPECT_TRUE(keys.empty());
    const std::int64_t deadline = input.read_deadline_us(8000);
    EXPECT_EQ(deadline, 8000 + delay);
    EXPECT_FALSE(input.settle(deadline - 1, keys));
    EXPECT_TRUE(input.settle(deadline, keys));
    EXPECT_EQ(shown(keys), "<esc>");
    EXPECT_FALSE(input.cut_short());

    // The rest of a sequence that comes within the read's window makes it the
    // key it stands for, not Esc and two characters.
    keys.clear();
    input.add("\033", 100000, keys);
    input.add("[A", 100000 + delay / 5, keys);
    EXPECT_EQ(shown(keys), "<72>");
    EXPECT_EQ(input.read_deadline_us(100000 + delay), 100000 + delay);

    // A read that begins when the delay is already over ends at once, with the Esc.
    keys.clear();
    input.add("\033", 200000, keys);
    EXPECT_EQ(input.read_deadline_us(200000 + 3 * delay), 200000 + 3 * delay);
    EXPECT_TRUE(input.settle(200000 + 3 * delay, keys));
    EXPECT_EQ(shown(keys), "<esc>");
}

}  // namespace
}  // namespace clv::real
