// SPDX-License-Identifier: MIT
// The prompt routines of DRILLS and its start-up: name entry, the yes/no and
// space-bar prompts, F1's two characters, the pause and the stopwatch.
#include "drills/prompts.h"
#include "machine/keys.h"
#include "tests/drills/hub_fixture.h"

namespace hub_test {
namespace {

// An accepted name comes back in capitals. A refused one does not end name_entry: it beeps, shows
// its message and opens a fresh field, where the run stops for want of further keys.
TEST(HubPrompts, NameEntry) {
    struct Case {
        const char* typed;
        const char* name;  // the name returned, or nullptr: entry starts over
        int row;           // where the refusal shows
        const char* message;
    };
    // The limit is tested on both sides: 12 letters are taken, 13 refused. An underscore is
    // dropped at the end of a name but refused inside it.
    const Case cases[] = {
        {"jane\r", "JANE", 0, ""},
        {"JaNe__\r", "JANE", 0, ""},  // trailing underscores are removed
        {"abcdefghijkl\r", "ABCDEFGHIJKL", 0, ""},
        {"abcdefghijklm\r", nullptr, 20, "Limit of 12 characters.  Please re-type."},
        {"jo ann\r", nullptr, 20, "Use all letters, then press Enter."},
        {"o'neil\r", nullptr, 21, "Do not use spaces or punctuation."},
        {"ja_ne\r", nullptr, 20, "Use all letters, then press Enter."},
        {"bob7\r", nullptr, 20, "Use all letters, then press Enter."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Hub hub;
        DrillsState s = hub.loaded_state();
        hub.sim.type(c.typed);
        std::optional<std::string> name;
        // The second argument is the row of the prompt; with 14 the field is on row 16 and the
        // refusals are on rows 20 and 21.
        bool returned = returns([&] { name = name_entry(s, 14); });
        EXPECT_EQ(hub.at(14, 15, 32), "Type EXACT name and press Enter.");
        if (c.name) {
            EXPECT_TRUE(returned);
            EXPECT_EQ(name, c.name);
        } else {
            EXPECT_FALSE(returned);
            EXPECT_EQ(hub.at(c.row, 15, static_cast<int>(std::string(c.message).size())),
                      c.message);
            // Twelve underscores, one for each letter a name may have.
            EXPECT_EQ(hub.at(16, 15, 12), "____________");  // a fresh field
            EXPECT_EQ(hub.count_sounds(SoundEvent::Kind::Beep), 1);
        }
    }
}

// A pasted entry long enough to reach the last columns: once refused, the
// fresh entry shows nothing of it anywhere on its rows.
TEST(HubPrompts, ARefusedLongPasteLeavesNoCellsOfItOnTheFreshEntry) {
    Hub hub;
    DrillsState s = hub.loaded_state();
    // 64 + 2 = 66 characters, which fill columns 15 to 80 exactly.
    hub.sim.type(std::string(64, 'a') + "AC\r");  // columns 15-80
    EXPECT_FALSE(returns([&] { name_entry(s, 14); }));
    EXPECT_EQ(hub.row(14), "              Type EXACT name and press Enter.");
    EXPECT_EQ(hub.row(15), "");
    EXPECT_EQ(hub.row(16), "              ____________");
    for (int row = 17; row <= 19; ++row) EXPECT_EQ(hub.row(row), "") << "row " << row;
    EXPECT_EQ(hub.at(20, 15, 40), "Limit of 12 characters.  Please re-type.");
}

// A single letter, an empty field and a field of underscores alone all count as too short. Unlike
// the other refusals, this one asks a question, and answering n makes name_entry return without a
// name.
TEST(HubPrompts, NameEntryTooShortOffersToTryAgain) {
    for (const char* typed : {"j\r", "\r", "___\r"}) {
        SCOPED_TRACE(typed);
        Hub hub;
        DrillsState s = hub.loaded_state();
        hub.sim.type(typed);
        hub.sim.type("n");
        // Starts with a value, so that nullopt afterwards can only come from name_entry.
        std::optional<std::string> name = "not asked";
        EXPECT_TRUE(returns([&] { name = name_entry(s, 14); }));
        EXPECT_EQ(hub.at(17, 15, 16), "Enter full name!");
        EXPECT_EQ(hub.at(18, 15, 15), "Try again  Y/N?");
        EXPECT_EQ(name, std::nullopt);  // given up
    }
    Hub again;
    DrillsState s = again.loaded_state();
    // The y answers "Try again  Y/N?" and is not part of the name; the letters after it go into
    // the new field.
    again.sim.type("j\ryann\r");
    std::optional<std::string> name;
    EXPECT_TRUE(returns([&] { name = name_entry(s, 14); }));
    EXPECT_EQ(name, "ANN");
    EXPECT_EQ(again.at(17, 15, 16), std::string(16, ' '));
}

// Either case of y means yes. Enter has an answer of its own, apart from No and Other, so callers
// can tell it from a typed refusal.
TEST(HubPrompts, YesNoPrompt) {
    struct Case {
        Key key;
        Answer answer;
    };
    for (const Case& c : {Case{"y", Answer::Yes}, Case{"Y", Answer::Yes}, Case{"n", Answer::No},
                          Case{"x", Answer::Other}, Case{keys::enter, Answer::Enter}}) {
        SCOPED_TRACE(c.key);
        Hub hub;
        DrillsState s = hub.loaded_state();
        hub.sim.machine().screen().locate(5, 10);
        // End::Stay keeps the cursor behind the question, which is where the prompt adds its "
        // Y/N?".
        hub.sim.machine().screen().print("Go?", End::Stay);
        hub.sim.key(c.key);
        EXPECT_EQ(yes_no_prompt(s, PromptPosition{19, 13}), c.answer);
        EXPECT_EQ(hub.row(5), "         Go?  Y/N?");
        // Only a yes leaves the wait message at the given position; after any other answer tried
        // here the 33 cells are blank.
        EXPECT_EQ(hub.at(19, 13, 33), c.answer == Answer::Yes ? "Just a moment please             "
                                                              : std::string(33, ' '));
    }
}

TEST(HubPrompts, CarriageReturnOfF1AnswersALaterYesNoAsNo) {
    Hub hub;
    hub.write_files();
    DrillsState s(hub.sim.machine());
    // Here start_up gives F1 and F2 their characters; the test assigns none itself.
    start_up(s);
    hub.sim.key(keys::f1);
    hub.sim.type("y");
    // This read takes only the first of F1's two characters. The carriage return stays pending,
    // and the next prompt takes it as Enter before it can see the "y".
    EXPECT_EQ(s.m.get_key(), "\n");
    EXPECT_EQ(yes_no_prompt(s, PromptPosition{19, 13}), Answer::Enter);  // not yes
    EXPECT_EQ(s.m.get_key(), "y");                                       // not read by the prompt

    // F2 gives form feed first, and a flush drops the pending carriage return.
    hub.sim.key(keys::f2);
    hub.sim.type("z");
    EXPECT_EQ(s.m.get_key(), "\f");
    // Drops the carriage return still pending from F2, while the "z" typed after it is kept for
    // the next read.
    s.m.flush_keys();
    EXPECT_EQ(s.m.get_key(), "z");
}

TEST(HubPrompts, SpaceBarPromptFlushesTakesAnyKeyAndErases) {
    Hub hub;
    DrillsState s = hub.loaded_state();
    hub.sim.key("a", 0);  // waiting before the prompt: discarded
    hub.sim.key(keys::esc);
    // The prompt hands back the key that ended it, so a caller can tell Esc from the space bar.
    EXPECT_EQ(space_bar_prompt(s, PromptPosition{22, 2}), keys::esc);
    EXPECT_EQ(hub.at(22, 2, 40), std::string(40, ' '));
}

TEST(HubPrompts, PauseLeavesKeysPending) {
    Hub hub;
    DrillsState s = hub.loaded_state();
    s.settings.drill_delay = 2000;
    hub.sim.key("k", 500);
    // The key at 500 ms neither shortens the pause, which runs its full 2000 ms, nor is used up by
    // it.
    drill_pause(s);
    EXPECT_EQ(hub.sim.time_ms(), 2000);
    EXPECT_EQ(s.m.inkey(), "k");
}

TEST(HubPrompts, StopwatchCountsWholeSecondsAlsoAcrossMidnight) {
    struct Case {
        int h, m, sec;
        std::int64_t wait_ms;
        long elapsed;
    };
    // The first case passes the hour, from 10:59:58 to 11:00:03. The second ends at 00:00:03,
    // where plain subtraction would give 3 - 86398 = -86395 seconds; a day of 86400 has to be
    // added to get 5. The third ends exactly on midnight.
    for (const Case& c :
         {Case{10, 59, 58, 5000, 5}, Case{23, 59, 58, 5000, 5}, Case{23, 0, 0, 3'600'000, 3600}}) {
        SCOPED_TRACE(c.h);
        Hub hub;
        DrillsState s = hub.loaded_state();
        // The cap has to exceed the time waited, or the run would end inside a pause: 10000 ms
        // covers the 5000 and the further 1000.
        hub.sim.set_idle_cap_ms(2 * c.wait_ms);
        hub.sim.set_time_of_day(c.h, c.m, c.sec);
        const long start = stopwatch_start(s);
        s.m.pause_ms(c.wait_ms);
        EXPECT_EQ(stopwatch_elapsed(s, start), c.elapsed);
        s.m.pause_ms(1000);
        EXPECT_EQ(stopwatch_elapsed(s, start),
                  c.elapsed + 1);  // measures again from the same start
    }
}

// The tables are compared by exact text, since a wrong escape in a literal would change a key
// without any other sign.
TEST(HubStartUp, KeyTablesHoldTheirExactCharacters) {
    Hub hub;
    DrillsState s = hub.loaded_state();
    set_key_tables(s);
    EXPECT_EQ(s.key_rows[7], "HJKL:\"~");
    EXPECT_EQ(s.key_rows[9], "|ZXCVB");
    // An escaped backslash is one character, so this row has six, like its capital counterpart at
    // index 9.
    EXPECT_EQ(s.key_rows[10], "\\zxcvb");
    EXPECT_EQ(s.key_rows[16], "^&*()_+");
    EXPECT_EQ(s.lesson_keys[1], "asdf jkl;");
    EXPECT_EQ(s.lesson_keys[12], std::string("\x22\x2c"));
    // Entries 15 and 16 hold a word and not a list of keys, so code that reads the table must not
    // take its letters as keys to practise.
    EXPECT_EQ(s.lesson_keys[15], "pad");
    EXPECT_EQ(s.lesson_keys[16], "pad");
    EXPECT_EQ(s.lesson_keys[18], "^&*()_-+=<>/");
}

}  // namespace
}  // namespace hub_test
