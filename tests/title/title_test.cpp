// SPDX-License-Identifier: MIT
// TITLE on the simulated machine: its two screens cell by cell, the opening
// tune and the typed-out name, the Enter prompt's wrong keys and its question,
// the Esc exit to DRILLS from every kind of check, and the error handler.
#include <string>
#include <vector>

#include "machine/keys.h"
#include "tests/title/title_fixture.h"

namespace title_test {
namespace {

// With the default drill delay of 8000 the opening is over well before 30 s,
// and the first prompt asks "Are you there?" only 40 s after it began.
constexpr std::int64_t at_first_prompt = 30000;
constexpr std::int64_t at_second_prompt = 35000;

const char* const opening_tunes[] = {"MN MF T255 o3 a g", "a2 g f e d c+2 d2",
                                     "o2 a g a2 e f c+ d1"};
const char* const tick = "MN MF T255 o1 a16";
const char* const wrong_key_tune = "MB MN T135 o1 L4 g g g e-.";
const char* const question_tune = "MB MN e f g";

TEST(Title, FirstScreenAtItsPromptIsThePictureWithTheNameAndCredits) {
    Suite t;
    t.sim.set_idle_cap_ms(at_first_prompt);  // stop while the prompt waits
    EXPECT_EQ(t.run("title").how, RunOutcome::How::WaitingForInput);
    EXPECT_TRUE(matches_golden(t.screen(), "title/golden/first_screen.txt"));
    EXPECT_EQ(t.screen().cursor(), Cursor::Hidden);
}

TEST(Title, SecondScreenAsksToAdjustTheMonitor) {
    Suite t;
    t.key(keys::enter, at_first_prompt);
    t.sim.set_idle_cap_ms(at_first_prompt);
    EXPECT_EQ(t.run("title").how, RunOutcome::How::WaitingForInput);
    EXPECT_TRUE(matches_golden(t.screen(), "title/golden/second_screen.txt"));
}

TEST(Title, EnterTwiceStartsHello) {
    Suite t;
    t.key(keys::enter, at_first_prompt);
    t.key(keys::enter, at_second_prompt);
    RunOutcome out = t.run("title");
    EXPECT_EQ(out.how, RunOutcome::How::Switched);
    EXPECT_EQ(out.next, "hello");
    EXPECT_EQ(t.at(23, 1, 72), " Just a moment please." + std::string(50, ' '));
    EXPECT_EQ(t.screen().cursor(), Cursor::Shown);
}

TEST(Title, NameIsTypedOutWithATickPerLetterAfterTheTune) {
    Suite t;
    t.sim.set_idle_cap_ms(at_first_prompt);
    t.run("title");
    const std::vector<SoundEvent> ticks = t.tunes(tick);
    ASSERT_EQ(ticks.size(), 5u);
    const std::vector<SoundEvent> last_tune = t.tunes(opening_tunes[2]);
    ASSERT_EQ(last_tune.size(), 1u);
    // The first tick waits the short delay after the tune; each next one the
    // short delay after the tick before.
    EXPECT_GE(ticks[0].called_ms, last_tune[0].end_ms + 1040);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i].called_ms, ticks[i - 1].end_ms + 1040);
        EXPECT_LE(ticks[i].called_ms, ticks[i - 1].end_ms + 1045);
    }
}

TEST(Title, TunesOnDecidesOnlyTheOpeningTune) {
    for (int tunes_on : {0, 1}) {
        SCOPED_TRACE(tunes_on);
        Suite t;
        t.settings.tunes_on = tunes_on;
        t.key(" ", at_first_prompt);
        t.sim.set_idle_cap_ms(5000);
        t.run("title");
        for (const char* tune : opening_tunes) {
            EXPECT_EQ(t.tunes(tune).size(), tunes_on ? 1u : 0u) << tune;
        }
        EXPECT_EQ(t.tunes(tick).size(), 5u);
        EXPECT_EQ(t.tunes(wrong_key_tune).size(), 1u);
    }
}

TEST(Title, EscDuringTheOpeningTuneLeavesForDrillsOnceThatTuneEnds) {
    Suite t;
    // The opening waits 2400 ms, then the first tune takes about half a second:
    // 3000 ms falls inside the second tune.
    t.key(keys::esc, 3000);
    RunOutcome out = t.run("title");
    EXPECT_EQ(out.how, RunOutcome::How::Switched);
    EXPECT_EQ(out.next, "drills");
    const std::vector<SoundEvent> second = t.tunes(opening_tunes[1]);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_LT(second[0].start_ms, 3000);
    EXPECT_GT(second[0].end_ms, 3000);
    EXPECT_GE(t.time_ms(), second[0].end_ms);
    EXPECT_LE(t.time_ms(), second[0].end_ms + 1);
    EXPECT_TRUE(t.tunes(opening_tunes[2]).empty());
    EXPECT_TRUE(t.tunes(tick).empty());
    EXPECT_EQ(t.at(23, 2, 29), "Just a moment please.        ");
    EXPECT_EQ(t.screen().cursor(), Cursor::Hidden);
}

TEST(Title, EscAtAnyCheckStartsDrillsNeverHello) {
    struct Case {
        const char* when;
        std::vector<std::pair<Key, std::int64_t>> keys;
    };
    const Case cases[] = {
        {"during the first wait", {{keys::esc, 100}}},
        {"during the wait before the name", {{keys::esc, 8500}}},
        {"while the name is typed out", {{keys::esc, 11000}}},
        {"at the first prompt", {{keys::esc, at_first_prompt}}},
        {"after a wrong key", {{"x", at_first_prompt}, {keys::esc, at_first_prompt + 1000}}},
        {"at the second prompt", {{keys::enter, at_first_prompt}, {keys::esc, at_second_prompt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Suite t;
        for (const auto& [key, at] : c.keys) t.key(key, at);
        RunOutcome out = t.run("title");
        EXPECT_EQ(out.how, RunOutcome::How::Switched);
        EXPECT_EQ(out.next, "drills");
        EXPECT_EQ(t.at(23, 2, 29), "Just a moment please.        ");
    }
}

TEST(Title, WrongKeysAtThePromptUntilTheProgramPressesEnter) {
    const Key wrong[] = {" ", "x", "a"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        Suite t;
        for (int i = 0; i < n; ++i) t.key(wrong[i], at_first_prompt + 1000 * i);
        t.sim.set_idle_cap_ms(5000);  // stop before the wait after the third
        t.run("title");
        if (n < 3) {
            EXPECT_EQ(t.at(21, 1, 23), "Enter is on the right. ");
            EXPECT_EQ(t.at(22, 1, 14), n == 2 ? " Try again!   " : std::string(14, ' '));
            EXPECT_EQ(t.at(22, 74, 4), "<\xc4\xc4\xd9");
            EXPECT_EQ(t.screen().cell(22, 74).fg, 16);
            EXPECT_EQ(t.row(23), " Press Enter key to continue.");
            EXPECT_EQ(t.tunes(wrong_key_tune).size(), static_cast<std::size_t>(n));
        } else {
            EXPECT_EQ(t.row(22), "         No, I'll press Enter for you.");
            EXPECT_EQ(t.row(23), "");
            EXPECT_EQ(t.at(24, 1, 80), std::string(78, ' ') + "  ");
            EXPECT_EQ(t.tunes("MB MN t135 o1 L4 g g g e-. o0 f f f d.").size(), 1u);
            EXPECT_EQ(t.tunes(wrong_key_tune).size(), 2u);
        }
    }
    // After the wait the third key counts as Enter.
    Suite t;
    for (int i = 0; i < 3; ++i) t.key(wrong[i], at_first_prompt + 1000 * i);
    t.sim.set_idle_cap_ms(20000);
    t.run("title");
    EXPECT_EQ(t.at(7, 33, 11), "Version 1.0");
    EXPECT_GE(t.time_ms(), at_first_prompt + 2000 + 12800);
}

TEST(Title, AreYouThereComesOnceAfterFiveDrillDelaysOfWaiting) {
    Suite t;
    // A wrong key partway does not start the count again; a second one after
    // the question does not bring it back.
    t.key(" ", at_first_prompt);
    t.key("x", 120000);
    t.sim.set_idle_cap_ms(60000);  // longer than a whole new count would take
    t.run("title");
    const std::vector<SoundEvent> asked = t.tunes(question_tune);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_LT(asked[0].called_ms, at_first_prompt + 40000);
    EXPECT_GT(asked[0].called_ms, at_first_prompt);
    EXPECT_EQ(t.row(23), " Press Enter key to continue. Are you there?  Please press Enter!");
    EXPECT_EQ(t.at(22, 1, 14), " Try again!   ");
}

TEST(Title, FailureShowsItsNoticeAndStartsOverAfterAKey) {
    Suite t;
    t.write_controls = false;
    t.type("x");
    EXPECT_EQ(t.run("title").how, RunOutcome::How::WaitingForInput);
    EXPECT_EQ(t.row(10), "         A computer error has just occurred.");
    EXPECT_EQ(t.row(12), "         Press any key.");
    EXPECT_EQ(t.count_sounds(SoundEvent::Kind::Beep), 2);  // shown again after the restart
    EXPECT_EQ(t.sim.keys_left(), 0u);
}

}  // namespace
}  // namespace title_test

namespace title_test {
namespace {

TEST(Title, DamagedSettingsAreNamedAndEscLeavesForDrills) {
    for (const char* controls : {"1,0,1\r\n", "x,0,1,1,0,0,\"\",\"\",\"\",\"\",800,8000,0,0\r\n"}) {
        SCOPED_TRACE(controls);
        Suite shown;
        shown.write_controls = false;
        shown.put_file("CONTROLS", controls);
        EXPECT_EQ(shown.run("title").how, RunOutcome::How::WaitingForInput);
        EXPECT_EQ(shown.row(10), "         A computer error has just occurred.");
        EXPECT_EQ(shown.row(11), "         CONTROLS is damaged.  Ask your instructor.");
        EXPECT_EQ(shown.row(12), "         Press any key.");
        EXPECT_EQ(shown.row(13), "         Esc for Bulletin Board");

        Suite left;
        left.write_controls = false;
        left.put_file("CONTROLS", controls);
        left.type(" ");  // TITLE again, failing again
        left.key(keys::esc);
        RunOutcome out = left.run("title");
        EXPECT_EQ(out.how, RunOutcome::How::Switched);
        EXPECT_EQ(out.next, "drills");
        EXPECT_EQ(left.at(23, 2, 29), "Just a moment please.        ");
        EXPECT_EQ(left.count_sounds(SoundEvent::Kind::Beep), 2);
    }
}

}  // namespace
}  // namespace title_test
