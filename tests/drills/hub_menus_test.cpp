// SPDX-License-Identifier: MIT
// The lesson menus and the lock-key status screen: topic h, the submenu's
// exercise numbers, Caps Lock, the "F1" hint, F1 and F2, and leaving the
// lock-key screen.
#include "machine/keys.h"
#include "tests/drills/hub_fixture.h"

namespace hub_test {
namespace {

// With text_exams_on at 0 the menu stops at topic g, so "h" is refused like a wrong key. With it
// at 1, "h" is topic 8 and the menu returns on it, before "B" plays a part.
TEST(HubMenus, TopicHFollowsExamTopics) {
    struct Case {
        int text_exams_on;
        const char* refusal;
    };
    for (const Case& c : {Case{0, "Only type a - g"}, Case{1, "Only type a - h"}}) {
        SCOPED_TRACE(c.text_exams_on);
        Hub hub;
        DrillsState s = hub.loaded_state();
        s.settings.text_exams_on = c.text_exams_on;
        hub.sim.type("hB");
        // next is assigned only when main_menu comes back. When it keeps waiting, returns gives
        // false and next stays at its initial value, so the stage is checked in the accepting case
        // alone.
        Stage next{};
        bool returned = returns([&] { next = main_menu(s); });
        EXPECT_EQ(hub.at(3, 19, 18), " Main Menu Topics ");
        EXPECT_EQ(hub.at(5, 15, 11), "a   Topic 1");
        EXPECT_EQ(hub.at(14, 15, 11), "g   Topic 7");
        if (c.text_exams_on == 1) {
            EXPECT_TRUE(returned);
            EXPECT_EQ(next, Stage::SubMenu);
            EXPECT_EQ(s.topic_number, 8);
            // Each topic has six exercises, so topic 8 starts at 8 * 6 - 5 = 43.
            EXPECT_EQ(s.first_exercise, 43);
            EXPECT_EQ(hub.at(15, 15, 11), "h   Topic 8");
        } else {
            // "h" and "B" are both refused; the menu keeps polling.
            EXPECT_FALSE(returned);
            EXPECT_EQ(hub.at(15, 15, 11), std::string(11, ' '));
            EXPECT_EQ(hub.at(20, 15, 15), c.refusal);
            // One beep for each refused key, "h" and "B".
            EXPECT_EQ(hub.count_sounds(SoundEvent::Kind::Beep), 2);
        }
    }
}

// The exercise number is the topic's first exercise plus the letter's place after a. Topic 3
// starts at 13, so d gives 13 + 3 = 16; topic 8 starts at 43, so f gives 48. With user exams on,
// item a of topic 8 gets another label but keeps number 43.
TEST(HubMenus, SubMenuGivesExerciseNumbers) {
    struct Case {
        int topic;
        int user_exams_on;
        Key key;
        int exercise;
        const char* item_a;
    };
    const Case cases[] = {
        {3, 0, "d", 16, "Exercise 13"},
        {1, 0, "a", 1, "Exercise 1"},
        {8, 0, "f", 48, "Exercise 43"},
        {8, 1, "a", 43, "User exam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exercise);
        Hub hub;
        DrillsState s = hub.loaded_state();
        s.settings.user_exams_on = c.user_exams_on;
        s.topic_number = c.topic;
        // The main menu normally leaves this number behind with the topic. It is not run here, so
        // both are set by hand and must agree: topic 1 gives 1, topic 3 gives 13, topic 8 gives
        // 43.
        s.first_exercise = c.topic * 6 - 5;
        // The capital is refused first, and its message is still on row 20 after the valid letter
        // has ended the menu.
        hub.sim.type("B");
        hub.sim.type(c.key);
        Stage next{};
        EXPECT_TRUE(returns([&] { next = sub_menu(s); }));
        EXPECT_EQ(next, Stage::LoadExercise);
        EXPECT_EQ(s.exercise_number, c.exercise);
        EXPECT_EQ(s.exercise_letter, c.key);
        EXPECT_EQ(hub.at(3, 19, 9), " Topic " + std::to_string(c.topic) + " ");
        EXPECT_EQ(hub.at(5, 19, static_cast<int>(std::string(c.item_a).size())), c.item_a);
        EXPECT_EQ(hub.at(20, 15, 16), "Only type a - f!");  // the "B"
    }
}

// Esc goes back one level: from the main menu to the title screen, from the submenu to the main
// menu. F2 leads to the error analysis from either. F1 shows the lock-key screen within the menu
// call itself and then gives the main menu as next stage, even from the submenu.
TEST(HubMenus, EscF1AndF2FromBothMenus) {
    struct Case {
        bool sub;
        Key key;
        Stage next;
    };
    const Case cases[] = {
        {false, keys::esc, Stage::TitleScreen}, {false, keys::f2, Stage::ErrorAnalysis},
        {true, keys::esc, Stage::MainMenu},     {true, keys::f2, Stage::ErrorAnalysis},
        {false, keys::f1, Stage::MainMenu},     {true, keys::f1, Stage::MainMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sub << " " << static_cast<int>(c.next));
        Hub hub;
        DrillsState s = hub.loaded_state();
        s.topic_number = 1;
        s.first_exercise = 1;
        // The menus receive F1 and F2 as the characters assigned here, so without these two calls
        // the keys would not bring the line feed and form feed that the menus act on. The carriage
        // return follows as a second character.
        hub.sim.machine().assign_function_key(1, "\n\r");
        hub.sim.machine().assign_function_key(2, "\f\r");
        hub.sim.key(c.key);
        // The lock-key screen waits for a space, so without this one the menu call would not
        // return.
        if (c.key == keys::f1) hub.sim.type(" ");  // leaves the lock-key screen
        Stage next{};
        EXPECT_TRUE(returns([&] { next = c.sub ? sub_menu(s) : main_menu(s); }));
        EXPECT_EQ(next, c.next);
        if (c.key == keys::f1) {
            EXPECT_EQ(hub.at(5, 30, 22), "Status of Special Keys");
        }
        if (c.sub && c.key == keys::esc) {
            EXPECT_EQ(hub.count_sounds(SoundEvent::Kind::Beep), 1);
        }
    }
}

TEST(HubMenus, MainMenuSwitchesCapsLockOffAndClearsRerunOffer) {
    Hub hub;
    DrillsState s = hub.loaded_state();
    // Set beforehand, so that finding it false afterwards shows the menu's own doing.
    s.rerun_offer = true;
    hub.sim.status_at(kbd::caps_lock | kbd::scroll_lock, 0);
    hub.sim.type("a");
    EXPECT_TRUE(returns([&] { main_menu(s); }));
    // Only the Caps Lock bit is cleared; Scroll Lock, on at the same time, must survive.
    EXPECT_EQ(hub.sim.read(), kbd::scroll_lock);
    EXPECT_EQ(hub.screen().peek_mono(3998), 24);
    EXPECT_FALSE(s.rerun_offer);
    EXPECT_EQ(s.topic_number, 1);
}

TEST(HubMenus, LockKeyHintFollowsNumLock) {
    Hub hub;
    DrillsState s = hub.loaded_state();
    // Num Lock goes on while the menu is already waiting, with no key typed, so the hint has to
    // come from the menu's polling and not from its first drawing.
    hub.sim.status_at(kbd::num_lock, 1000);
    EXPECT_FALSE(returns([&] { main_menu(s); }));
    EXPECT_EQ(hub.at(24, 72, 2), "F1");

    Hub off;
    DrillsState t = off.loaded_state();
    off.sim.status_at(kbd::num_lock, 1000);
    off.sim.status_at(0, 2000);
    off.sim.key("z", 1000);  // a refused key read right after Num Lock went on
    EXPECT_FALSE(returns([&] { main_menu(t); }));
    // Num Lock is on from 1000 ms to 2000 ms. Once it is off, the hint's cells must be blank
    // again.
    EXPECT_EQ(off.at(24, 72, 4), "    ");
}

TEST(HubMenus, HintAppearsWithinOnePoll) {
    // The refused key at 1000 ms is read in the poll that first sees Num Lock on;
    // "F1" is already up when the refusal is shown.
    Hub hub;
    DrillsState s = hub.loaded_state();
    hub.sim.status_at(kbd::num_lock, 1000);
    hub.sim.key("z", 1000);
    hub.sim.set_idle_cap_ms(0);
    // The result is ignored: the refused key cannot end the menu, and only the screen and the
    // clock matter here.
    returns([&] { main_menu(s); });
    EXPECT_EQ(hub.at(24, 72, 2), "F1");
    // Num Lock and the key both come at 1000 ms, which leaves one millisecond for the hint to
    // appear.
    EXPECT_LE(hub.sim.time_ms(), 1001);
}

TEST(HubLockKeys, EachKeyFlashesOnItsOwnRow) {
    struct Case {
        unsigned mask;
        int row;
        const char* label;
    };
    const Case cases[] = {{kbd::insert, 7, "Ins Key: "},
                          {kbd::caps_lock, 9, "Caps Lock Key: "},
                          {kbd::num_lock, 11, "Num Lock Key: "},
                          {kbd::scroll_lock, 13, "Scroll Lock Key: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Hub hub;
        DrillsState s = hub.loaded_state();
        hub.sim.status_at(static_cast<std::uint8_t>(c.mask), 0);
        hub.sim.set_idle_cap_ms(500);
        hub.sim.type(" ");  // waits in the buffer while the key is on
        // The lock stays on for the whole run, so the waiting space cannot leave the screen.
        EXPECT_FALSE(returns([&] { lock_key_status(s); }));
        // All four rows are checked for each key: every label is present, and the message stands
        // only beside the key that is on.
        for (const Case& other : cases) {
            EXPECT_EQ(hub.at(other.row, 18, static_cast<int>(std::string(other.label).size())),
                      other.label);
            EXPECT_EQ(hub.at(other.row, 40, 17),
                      other.row == c.row ? "Press to release!" : std::string(17, ' '));
        }
        EXPECT_EQ(hub.screen().cell(c.row, 40).fg, 31);
        EXPECT_EQ(hub.screen().cell(c.row, 40).bg, 0);
        EXPECT_EQ(hub.at(19, 18, 36), "Press SPACE if no keys are flashing.");
    }
}

// The space arrives at 100 ms, Insert goes off at 300 ms and Num Lock at 600 ms. Leaving at 300 ms
// would mean that only one of the keys was looked at, hence the check that the clock has reached
// 600.
TEST(HubLockKeys, LeavesOnlyWhenKeysAreOffAndSpaceIsRead) {
    // Num Lock and Insert on; a space typed early waits until both are off.
    Hub hub;
    DrillsState s = hub.loaded_state();
    hub.sim.status_at(kbd::num_lock | kbd::insert, 0);
    hub.sim.key(" ", 100);
    hub.sim.status_at(kbd::num_lock, 300);
    hub.sim.status_at(0, 600);
    Stage next{};
    EXPECT_TRUE(returns([&] { next = lock_key_status(s); }));
    EXPECT_EQ(next, Stage::MainMenu);
    EXPECT_GE(hub.sim.time_ms(), 600);
    EXPECT_EQ(hub.sim.read(), 0);

    // All off: Enter, letters and F1 (with its carriage return) are ignored.
    Hub keys_off;
    DrillsState t = keys_off.loaded_state();
    keys_off.sim.machine().assign_function_key(1, "\n\r");
    keys_off.sim.key(keys::enter);
    keys_off.sim.type("a");
    keys_off.sim.key(keys::f1);
    EXPECT_FALSE(returns([&] { lock_key_status(t); }));
    // The ignored keys were read and dropped, not left in the buffer for the next screen.
    EXPECT_EQ(keys_off.sim.keys_left(), 0u);
    EXPECT_FALSE(keys_off.has("Press to release!"));
    keys_off.sim.type(" ");
    EXPECT_TRUE(returns([&] { lock_key_status(t); }));
}

}  // namespace
}  // namespace hub_test

namespace hub_test {
namespace {

// The installed class files: a new student chooses topic c, letter d and gets
// the opening screen of exercise 16, titled by line 16 of SUBMENU.
TEST(HubMenus, InstalledFilesTopicCLetterDOpensExercise16) {
    Hub hub;
    hub.sim.install_data();
    // The spaces pass the screens before the sign-in; then n says the name is not on the disk,
    // "zoe" and Enter give it, and y confirms it.
    hub.sim.type("  nzoe\ry");
    hub.sim.type("cd");
    EXPECT_EQ(run_program(hub.sim, "drills").how, RunOutcome::How::WaitingForInput);

    const std::string menu = hub.sim.file("SUBMENU");
    std::size_t at = 0;
    for (int line = 1; line < 16; ++line) at = menu.find("\r\n", at) + 2;
    const std::string title16 = menu.substr(at, menu.find("\r\n", at) - at);
    // An empty title would let the comparison below pass on the fixed text alone.
    ASSERT_FALSE(title16.empty());
    // 15 is the length of "Exercise for:  ", both trailing spaces included.
    EXPECT_EQ(hub.at(4, 8, 15 + static_cast<int>(title16.size())), "Exercise for:  " + title16);
}

}  // namespace
}  // namespace hub_test
