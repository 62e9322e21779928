// SPDX-License-Identifier: MIT
// NUMERIC on the simulated machine: the pad picture and its highlight, the Num
// Lock reminder, the lesson's verdicts and its end at the introduction menu.
#include <cstdint>
#include <string>

#include "lessons/numeric_pad.h"
#include "lessons_fixture.h"

namespace lessons_test {
namespace {

// The 16 pad keys in lesson order, each typed right.
const std::string pad_keys = "4567891230./*-+\r";
constexpr std::string_view tone = "MF o3 g";

// The title's Enter and the four instruction blocks'.
void to_lesson(Lessons& t) {
    for (int i = 0; i < 5; ++i) t.sim.key(keys::enter);
}

TEST(Numeric, TitleThenThePadPicture) {
    Lessons t;
    t.sim.key(keys::enter);
    t.run("numeric");
    const Screen& s = t.screen();
    EXPECT_EQ(s.text(3, 27, 3), "Num");
    EXPECT_EQ(s.cell(3, 27).bg, 7);
    EXPECT_EQ(s.text(4, 27, 4), "Lock");
    EXPECT_EQ(s.text(3, 36, 17), "/       *       -");
    EXPECT_EQ(s.text(6, 28, 25), "7       8       9       +");
    EXPECT_EQ(s.text(9, 28, 25), "4       5       6        ");
    EXPECT_EQ(s.text(12, 28, 25), "1       2       3       \x11");
    EXPECT_EQ(s.text(13, 50, 5), "Enter");
    EXPECT_EQ(s.text(15, 28, 25), "0               .        ");
    // Hyphens under the keys, none under the top halves of + and Enter.
    EXPECT_EQ(s.text(8, 26, 29), "-----   -----   -----        ");
    EXPECT_EQ(s.text(14, 26, 29), "-------------   -----        ");
    EXPECT_EQ(s.text(1, 22, 1), "\xda");
    EXPECT_EQ(s.text(16, 58, 1), "\xd9");
    EXPECT_EQ(t.row(18), "The numeric pad is the group of keys on the right-hand side.");

    Lessons title;
    title.run("numeric");
    EXPECT_EQ(title.screen().text(9, 28, 16), " Numeric Keypad ");
    EXPECT_EQ(title.screen().cell(9, 28).bg, 7);
    EXPECT_EQ(title.row(23), "Press Enter key.");
}

TEST(Numeric, PadHighlights) {
    struct Case {
        int code;
        int row;
        int first_col;
        char ch;
    };
    const Case cases[] = {
        {8, 9, 27, '4'}, {9, 9, 35, '5'}, {15, 15, 27, '0'},    {16, 15, 43, '.'},
        {7, 6, 51, '+'}, {1, 3, 35, '/'}, {14, 12, 51, '\x11'},
    };
    for (const Case& c : cases) {
        Screen screen;
        lessons::draw_numeric_pad(screen);
        const Screen before = screen;
        lessons::show_pad_highlight(screen, c.code);
        EXPECT_EQ(screen.text(c.row, c.first_col, 3), std::string("\xdb") + c.ch + "\xdb")
            << c.code;
        EXPECT_EQ(screen.cell(c.row, c.first_col).fg, 16) << c.code;
        EXPECT_EQ(screen.cell(c.row, c.first_col + 2).bg, 7) << c.code;
        lessons::remove_pad_highlight(screen, c.code);
        for (int col = c.first_col; col < c.first_col + 3; ++col) {
            EXPECT_EQ(screen.cell(c.row, col), before.cell(c.row, col)) << c.code << " " << col;
        }
    }
}

TEST(Numeric, NumLockOffBringsTheReminderUntilItComesOn) {
    Lessons t;
    to_lesson(t);
    t.sim.status_at(kbd::num_lock, 50000);
    t.sim.key("4", 60000);
    t.run("numeric");
    EXPECT_TRUE(
        t.ever_showed({{18, "Num Lock is off, so the pad types arrows instead of numbers."},
                       {19, "Please press the Num Lock key to turn it on."},
                       {20, "If your keyboard shows no Num Lock light, press Insert instead."}}));
    // Once it is on, the lesson begins: the first request, answered at 60 s.
    EXPECT_TRUE(t.ever_showed({{18, " Type the number  4"}, {19, ""}}));
    EXPECT_EQ(t.count(tone), 2u);
    EXPECT_GE(t.tunes(tone)[0].called_ms, 50000);
    EXPECT_EQ(t.row(18), " Type the number  5");
}

TEST(Numeric, InsertStandsInWhereTheTerminalTellsNoLockState) {
    Lessons t;
    to_lesson(t);
    t.sim.key(keys::insert);
    t.sim.type("xyz");  // the 4 put off
    t.sim.key(keys::enter);
    t.sim.type(pad_keys.substr(1));
    t.sim.key("Y");
    t.sim.key(keys::enter);
    t.run("numeric");
    EXPECT_TRUE(t.ever_showed({{18, "We'll type 4 later.  Let's try another key."}}));
    EXPECT_TRUE(t.ever_showed_text("Correct those errors  Y/N?"));
    // The correction pass asks at once: the Num Lock reminder is not shown again.
    EXPECT_EQ(t.row(18), " Type  4");
    EXPECT_EQ(t.screen().text(9, 27, 3),
              "\xdb"
              "4\xdb");
}

// Where the terminal tells no lock state the light may well be on: the reminder
// does not say it is off, and Insert is the way on.
TEST(Numeric, AnUnknownLockStateBringsARequestToCheckTheLight) {
    Lessons t;
    t.sim.set_locks_known(false);
    to_lesson(t);
    t.sim.key("4");  // not the way on
    t.sim.key(keys::insert);
    t.sim.key("4");
    t.run("numeric");
    EXPECT_TRUE(
        t.ever_showed({{18, "Please make sure the Num Lock light is on, so the pad types numbers."},
                       {19, "If it is off, press the Num Lock key to turn it on."},
                       {20, "Then press Insert to begin."}}));
    EXPECT_FALSE(t.ever_showed_text("Num Lock is off"));
    // The request comes after Insert only: the first 4 was no answer to it.
    EXPECT_EQ(t.row(18), " Type the number  5");
    EXPECT_EQ(t.count(tone), 2u);
    EXPECT_EQ(t.count("MB T250 o0 f f f d."), 0u);
}

TEST(Numeric, RightKeysArePraisedAndACursorKeyBringsTheNumLockAdvice) {
    Lessons t;
    t.sim.status_at(kbd::num_lock, 0);
    to_lesson(t);
    t.sim.key("4");
    t.sim.key(keys::up);    // the 8 key with Num Lock off, asked for 5
    t.sim.key(keys::down);  // the 2 key, not 5's partner
    t.run("numeric");
    EXPECT_FALSE(t.ever_showed_text("Num Lock is off, so"));
    EXPECT_TRUE(t.ever_showed({{18, " Type the number  4 4"}, {19, " Yes!"}}));
    EXPECT_TRUE(t.ever_showed(
        {{18, " Type the number  5"}, {19, " No, wrong key."}, {20, " Type the number  5"}}));
    EXPECT_FALSE(t.ever_showed_text("Press Num Lock, then"));

    Lessons advice;
    advice.sim.status_at(kbd::num_lock, 0);
    to_lesson(advice);
    advice.sim.key(keys::left);
    advice.run("numeric");
    EXPECT_TRUE(advice.ever_showed({{18, " Type the number  4"},
                                    {19, " No, wrong key."},
                                    {20, " Num Lock is off.  Press Num Lock, then type 4."}}));
    EXPECT_EQ(advice.row(18), " Type the number  4");
    EXPECT_EQ(advice.count(tone), 2u);
}

// Each digit key of the pad with Num Lock off is its cursor key: typing it where
// the digit is asked brings the Num Lock advice, and a neighbour's cursor key is
// only a wrong key. A swap of two partners fails both rows that name them.
TEST(Numeric, EachDigitKnowsItsOwnCursorKeyAsItsPartner) {
    const Key five_off{"\0\x4c", 2};
    struct Case {
        char digit;
        Key partner;
        Key other;  // another digit's partner
    } cases[] = {
        {'4', keys::left, keys::right},    {'5', five_off, keys::up},
        {'6', keys::right, keys::left},    {'7', keys::home, keys::page_up},
        {'8', keys::up, keys::down},       {'9', keys::page_up, keys::home},
        {'1', keys::end, keys::page_down}, {'2', keys::down, keys::up},
        {'3', keys::page_down, keys::end},
    };
    for (const Case& c : cases) {
        const std::string before = pad_keys.substr(0, pad_keys.find(c.digit));
        const std::string asked = std::string(" Type the number  ") + c.digit;
        const std::string advice =
            std::string(" Num Lock is off.  Press Num Lock, then type ") + c.digit + ".";

        Lessons partner;
        partner.sim.status_at(kbd::num_lock, 0);
        to_lesson(partner);
        for (char k : before) partner.sim.key(std::string(1, k));
        partner.sim.key(c.partner);
        partner.run("numeric");
        EXPECT_TRUE(partner.ever_showed({{18, asked}, {19, " No, wrong key."}, {20, advice}}))
            << c.digit;

        Lessons other;
        other.sim.status_at(kbd::num_lock, 0);
        to_lesson(other);
        for (char k : before) other.sim.key(std::string(1, k));
        other.sim.key(c.other);
        other.run("numeric");
        EXPECT_TRUE(other.ever_showed({{18, asked}, {19, " No, wrong key."}, {20, asked}}))
            << c.digit;
        EXPECT_FALSE(other.ever_showed_text(advice)) << c.digit;
    }
}

TEST(Numeric, TheLessonEndsAtTheIntroductionMenu) {
    Lessons t;
    t.sim.status_at(kbd::num_lock, 0);
    to_lesson(t);
    t.sim.type(pad_keys + "N");
    const RunOutcome out = t.run("numeric");
    EXPECT_EQ(out.how, RunOutcome::How::Switched);
    EXPECT_EQ(out.next, "hello");
    EXPECT_EQ(t.count(tone), 16u);
    EXPECT_EQ(t.count("MB T250 o0 f f f d."), 0u);
    EXPECT_TRUE(t.ever_showed({{18, " Press the  Enter"}}));
    EXPECT_TRUE(t.ever_showed({{18, " Type the decimal point  . ."}}));

    // Esc at a request, and at the Num Lock reminder.
    for (std::uint8_t status : {std::uint8_t{kbd::num_lock}, std::uint8_t{0}}) {
        Lessons esc;
        esc.sim.status_at(status, 0);
        to_lesson(esc);
        esc.sim.key(keys::esc);
        EXPECT_EQ(esc.run("numeric").next, "hello") << int{status};
        EXPECT_EQ(static_cast<bool>(esc.ever_showed_text("Num Lock is off, so")), status == 0);
    }
}

TEST(Numeric, TunesOffDropsOnlyTheOpeningMelody) {
    for (int tunes_on : {0, 1}) {
        Lessons t;
        t.settings.tunes_on = tunes_on;
        t.sim.status_at(kbd::num_lock, 0);
        to_lesson(t);
        t.sim.key("4");
        t.run("numeric");
        EXPECT_EQ(t.count("mb MN t185 O2 l8 C E G O3 C4 O2 G E C4."), tunes_on ? 1u : 0u);
        EXPECT_EQ(t.count("MB ML O3 L16 C C#"), 1u);
        EXPECT_EQ(t.count(tone), 2u);
        EXPECT_EQ(t.count("MB MN T254 O2 F+"), 1u);
    }
}

TEST(Numeric, AFailureShowsTheMessageAndStartsOver) {
    Lessons t;
    t.write_settings = false;
    t.run("numeric");
    EXPECT_EQ(t.row(9), "         A computer error has just occurred.");
    EXPECT_EQ(t.row(15), "         Press any key.");
}

}  // namespace
}  // namespace lessons_test
