// SPDX-License-Identifier: MIT
// The shared screen and prompt routines on the simulated machine: videos, the
// screen opening, the press-a-key family with its reminder, answers, Caps Lock.
#include "kit/prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/keys.h"
#include "sim/sim_machine.h"

namespace clv {
namespace {

// For each video, the text must take its colours and the screen must then be back at 7 on 0, so
// that later printing is not coloured by an earlier call.
TEST(Video, ShowWritesInItsColoursAndReturnsToNormal) {
    struct Case {
        Video video;
        int fg, bg;
    };
    // A foreground of 16 or more blinks: 16 is blinking black (16 + 0) and 31 is blinking bright
    // white (16 + 15).
    const Case cases[] = {{Video::Normal, 7, 0},        {Video::Reverse, 0, 7},
                          {Video::BlinkReverse, 16, 7}, {Video::BlinkBright, 31, 0},
                          {Video::Bright, 15, 0},       {Video::BlinkOnGreen, 16, 10}};
    for (const Case& c : cases) {
        // Packs both colours into one number to tell the cases apart in a failure: 31 on 0 gives
        // 3100, 16 on 10 gives 1610.
        SCOPED_TRACE(c.fg * 100 + c.bg);
        Screen s;
        show(s, 3, 10, "Esc", c.video);
        EXPECT_EQ(s.text(3, 10, 3), "Esc");
        // "Esc" fills columns 10-12, so this looks at its last cell, and the video_of check below
        // looks at its first. Together they show that the colours cover the whole text.
        EXPECT_EQ(s.cell(3, 12).fg, c.fg);
        EXPECT_EQ(s.cell(3, 12).bg, c.bg);
        EXPECT_EQ(video_of(s.cell(3, 10)), c.video);
        EXPECT_EQ(s.col(), 13);  // the cursor stays behind the text
        EXPECT_EQ(s.fg(), 7);
        EXPECT_EQ(s.bg(), 0);
    }
    // Colours that belong to no video give an empty result rather than the nearest match.
    EXPECT_EQ(video_of(Cell{'x', 12, 0}), std::nullopt);
}

TEST(Prompts, OpenScreenClearsInNormalVideoAndDrawsTheBoxAndTitle) {
    SimMachine sim;
    Screen& s = sim.screen();
    // The screen is left in reverse video with old text on it. A clear that used the current
    // colours would leave background 7 behind, which the check of cell (20, 20) would catch.
    s.color(0, 7);
    s.locate(20, 20);
    s.print("old", End::Stay);
    // The box is given as top, left, height and width. Its bottom row is top + height - 2, here 3
    // + 6 - 2 = 7, and its right column is left + width + 1, here 10 + 55 + 1 = 66.
    open_screen(sim.machine(), {3, 10, 6, 55}, 5, 15, " Option a ", Video::Reverse);
    EXPECT_EQ(s.text(20, 20, 3), "   ");
    EXPECT_EQ(s.cell(20, 20).bg, 0);   // cleared in normal video
    EXPECT_EQ(s.cell(3, 10).ch, 218);  // the box's corners: rows 3-7, columns 10-66
    EXPECT_EQ(s.cell(7, 66).ch, 217);
    EXPECT_EQ(s.text(5, 15, 10), " Option a ");
    EXPECT_EQ(video_of(s.cell(5, 15)), Video::Reverse);
}

TEST(Prompts, PressKeyDiscardsWaitingKeysAndErasesAsAsked) {
    struct Case {
        const char* name;
        KeyPrompt prompt;
        int row;           // a row that must be blank afterwards
        const char* row1;  // what row 1 then holds
    };
    // The cases run from erasing nothing to clearing the whole screen. A row of 0 means there is
    // no blank row to check, since screen rows count from 1. In the rows case, erasing starts at
    // row 20 and reaches the prompt on row 23, so the listing line on row 21 goes while row 1
    // stays.
    const Case cases[] = {
        {"nothing", {.row = 22, .col = 2, .text = "Press any key  "}, 0, "top"},
        {"the prompt",
         {.row = 22,
          .col = 2,
          .text = "Press any key  ",
          .erase = Erase::Prompt,
          .erase_width = 40},
         22,
         "top"},
        {"rows",
         {.row = 23,
          .col = 2,
          .text = "Press any key  ",
          .erase = Erase::Rows,
          .erase_width = 79,
          .erase_from = 20},
         21,
         "top"},
        {"the screen",
         {.row = 23, .col = 30, .text = "Press any key.  ", .erase = Erase::Screen},
         1,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimMachine sim;
        Screen& s = sim.screen();
        show(s, 1, 1, "top");
        show(s, 21, 1, "listing line");
        sim.key("a", 0);  // waiting before the prompt: discarded
        // This is the key that must be returned. The wait of 5000 ms is counted from the prompt,
        // and the discarded "a" does not shorten it.
        sim.key("b", 5000);
        KeyPress press = press_key(sim.machine(), c.prompt);
        EXPECT_EQ(press.key, "b");
        EXPECT_EQ(press.waited_ms, 5000);
        EXPECT_FALSE(press.reminded);
        EXPECT_EQ(row_trimmed(s, 1), c.row1);
        if (c.row != 0) {
            EXPECT_EQ(row_trimmed(s, c.row), "");
        }
        // With nothing erased the prompt itself must still be there. It starts in column 2, hence
        // the one leading blank.
        if (c.prompt.erase == Erase::Nothing) {
            EXPECT_EQ(row_trimmed(s, 22), " Press any key");
        }
        // After erasing rows the cursor stands at the start of the first erased row, ready for new
        // text there.
        if (c.prompt.erase == Erase::Rows) {
            EXPECT_EQ(row_trimmed(s, 23), "");
            EXPECT_EQ(s.row(), 20);
            EXPECT_EQ(s.col(), 1);
        }
    }
}

TEST(Prompts, PressKeyCanKeepWaitingKeysAndAcceptOnlySomeKeys) {
    SimMachine sim;
    sim.key("a", 0);
    sim.type("x");
    sim.key(keys::enter);
    // Only Enter and Esc pass the accept test, so the two letters ahead do not end the wait even
    // though waiting keys are not thrown away.
    KeyPress press = press_key(
        sim.machine(), {.row = 23,
                        .col = 1,
                        .text = "Press Enter key. ",
                        .discard_waiting = false,
                        .accept = [](const Key& k) { return k == keys::enter || k == keys::esc; }});
    EXPECT_EQ(press.key, keys::enter);
    EXPECT_EQ(sim.keys_left(), 0u);  // "a" and "x" were read and passed over
}

TEST(Prompts, ReminderComesOnceAfterItsTimeAtTheCursor) {
    // The prompt ends with a blank and the reminder is written at the cursor behind it, so the two
    // read as one line with a single space between them.
    const KeyPrompt prompt{
        .row = 23,
        .col = 2,
        .text = "Press space bar to continue. ",
        .reminder = Reminder{
            .after_ms = 7200, .tune = "MB MN e f g", .text = "Are you there?  Press any key. "}};
    {
        // The key comes one millisecond before the reminder is due, so neither its text nor its
        // tune may appear.
        SimMachine sim;
        sim.key(" ", 7199);
        KeyPress press = press_key(sim.machine(), prompt);
        EXPECT_FALSE(press.reminded);
        EXPECT_EQ(row_trimmed(sim.screen(), 23), " Press space bar to continue.");
        EXPECT_TRUE(sim.sounds().empty());
    }
    SimMachine sim;
    sim.key(" ", 60000);
    KeyPress press = press_key(sim.machine(), prompt);
    EXPECT_TRUE(press.reminded);
    EXPECT_EQ(press.waited_ms, 60000);
    EXPECT_EQ(row_trimmed(sim.screen(), 23),
              " Press space bar to continue. Are you there?  Press any key.");
    ASSERT_EQ(sim.sounds().size(), 1u);  // once, though the wait went on long after
    EXPECT_EQ(sim.sounds()[0].text, "MB MN e f g");
    EXPECT_EQ(sim.sounds()[0].called_ms, 7200);
}

TEST(Prompts, AnswerOfKeys) {
    struct Case {
        Key key;
        Answer answer;
    };
    // Letters count in either case. "YY" is Other, so the whole key is compared and not just its
    // first character. A line feed stands for F1 and a form feed for F2, while an empty key is
    // Other.
    const Case cases[] = {
        {"Y", Answer::Yes},          {"y", Answer::Yes},
        {"N", Answer::No},           {"n", Answer::No},
        {keys::esc, Answer::Escape}, {keys::f1, Answer::F1},
        {"\n", Answer::F1},          {keys::f2, Answer::F2},
        {"\f", Answer::F2},          {keys::enter, Answer::Enter},
        {"x", Answer::Other},        {"YY", Answer::Other},
        {keys::up, Answer::Other},   {"", Answer::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(answer_of(c.key), c.answer);
    }
}

// Unlike press_key with its default settings, yes_no does not throw away a key that came early.
// The question goes where show left the cursor, right behind "name".
TEST(Prompts, YesNoAsksAtTheCursorAndTakesAKeyAlreadyWaiting) {
    SimMachine sim;
    Screen& s = sim.screen();
    show(s, 5, 10, "Delete name");
    sim.key("y", 0);
    sim.machine().pause_ms(10);  // the key has arrived before the question
    EXPECT_EQ(yes_no(sim.machine()), Answer::Yes);
    EXPECT_EQ(row_trimmed(s, 5), "         Delete name  Y/N?");
}

TEST(Prompts, CapsLockOffKeepsTheOtherLocksAndLeavesTheCallersMark) {
    // Two different marks show that the value written is the caller's and not a fixed one.
    for (std::uint8_t mark : {std::uint8_t{24}, std::uint8_t{25}}) {
        SimMachine sim;
        // Both locks start on. The status must then equal Num Lock alone, so clearing every lock
        // would fail as surely as clearing none.
        sim.write(kbd::caps_lock | kbd::num_lock);
        caps_lock_off(sim.machine(), mark);
        EXPECT_EQ(sim.machine().keyboard_status(), kbd::num_lock);
        // Text memory holds two bytes for each cell, so 3998 is the character byte of row 25,
        // column 80: (24 * 80 + 79) * 2.
        EXPECT_EQ(sim.screen().peek_mono(3998), mark);
    }
}

TEST(Prompts, PauseKeepsOrDiscardsTheKeysTypedMeanwhile) {
    SimMachine sim;
    sim.key("k", 500);
    // The key pressed at 500 ms does not cut the pause short: the clock reads the full 2000, and
    // the key is still there to be read afterwards.
    pause(sim.machine(), 2000);
    EXPECT_EQ(sim.time_ms(), 2000);
    EXPECT_EQ(sim.machine().inkey(), "k");
    sim.key("j", 2500);
    pause(sim.machine(), 2000, AfterPause::DiscardKeys);
    // The second pause goes on from the first on the same clock, 2000 + 2000.
    EXPECT_EQ(sim.time_ms(), 4000);
    EXPECT_EQ(sim.machine().inkey(), "");
}

}  // namespace
}  // namespace clv
