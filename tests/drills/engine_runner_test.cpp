// SPDX-License-Identifier: MIT
// The exercise runner: opening screen, echo and tones, wrong keys with and
// without auto-correct, Enter, Esc and F1, the error records and line scoring.
#include "tests/drills/engine_fixture.h"

namespace {

using namespace engine_test;

TEST(EngineRunner, OpeningScreenThenLineNumberCaretAndModelLineOnlyForExercises1And49) {
    {
        Engine e;
        e.s.exercise_lines = lesson({"asdf jkl;"});
        e.s.exercise_number = 1;
        EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
        EXPECT_EQ(e.at(3, 8, 8), "Clavitor");
        EXPECT_EQ(e.at(4, 8, 25), "Exercise for:  Exercise 1");
        EXPECT_EQ(e.at(11, 20, 13), "Press any key");
        EXPECT_EQ(e.cell(2, 5).ch, 218);  // the frame's top left corner
    }
    struct Case {
        int exercise;
        bool model_line;
    } cases[] = {{1, true}, {2, false}, {9, false}, {49, true}};
    for (const Case& c : cases) {
        Engine e;
        e.s.exercise_lines = lesson({"asdf jkl;"});
        e.s.exercise_number = c.exercise;
        e.sim.type("x");
        EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
        EXPECT_EQ(e.row(8), " Line # 1") << c.exercise;
        EXPECT_EQ(e.at(11, 2, 1), "^") << c.exercise;
        EXPECT_FALSE(e.has("Press any key")) << c.exercise;
        EXPECT_EQ(e.row(10), c.model_line ? " asdf jkl;" : "") << c.exercise;
    }
}

TEST(EngineRunner, WrongKeysWithoutAutoCorrectBuzzThenHintFromTheSecond) {
    struct Case {
        const char* keys;
        int buzzes;
        bool hint;
        bool echoed;
    } cases[] = {
        {"sx", 1, false, false},
        {"sxx", 2, true, false},
        {"sxxa", 2, true, true},
    };
    for (const Case& c : cases) {
        Engine e;
        e.s.settings.auto_correct_on = 0;
        e.s.exercise_lines = lesson({"ab"});
        e.sim.type(c.keys);
        EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
        EXPECT_EQ(e.tones_of(40), c.buzzes) << c.keys;
        EXPECT_EQ(e.at(9, 2, 1), c.hint ? "a" : " ") << c.keys;
        EXPECT_EQ(e.at(10, 2, 1), c.echoed ? "a" : " ") << c.keys;
        EXPECT_EQ(e.at(11, 2, 2), c.echoed ? " ^" : "^ ") << c.keys;
        EXPECT_EQ(e.tones_of(220), c.echoed ? 1 : 0) << c.keys;
        EXPECT_EQ(e.s.last_exercise.error_keys, "") << "practice lines are not recorded";
    }
}

TEST(EngineRunner, TheHintForAMissedSpaceIsAMiddleDot) {
    struct Case {
        int auto_correct;
        const char* keys;
    } cases[] = {{0, "saxx"}, {1, "sax"}};
    for (const Case& c : cases) {
        Engine e;
        e.s.settings.auto_correct_on = c.auto_correct;
        e.s.exercise_lines = lesson({"a b"});
        e.sim.type(c.keys);
        EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
        EXPECT_EQ(e.at(9, 3, 1), "\xFA") << c.keys;
        EXPECT_EQ(e.at(10, 2, 2), "a ") << c.keys << ": the echo stays a blank";
    }
}

TEST(EngineRunner, RowsNineToElevenAreClearedWholeForTheNextLine) {
    // A 79-character exam line reaches column 80; its last key is missed twice
    // so that the hint stands in column 80 too.
    const std::string long_line = std::string(78, 'a') + "z";
    Engine e;
    e.s.settings.auto_correct_on = 0;
    e.s.exercise_number = 49;
    e.s.exercise_lines = lesson({long_line, "b"});
    e.sim.type("s" + std::string(78, 'a') + "xxz\r");
    EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
    EXPECT_EQ(e.row(8), " Line # 2");
    EXPECT_EQ(e.row(9), "");
    EXPECT_EQ(e.row(10), " b");
    EXPECT_EQ(e.row(11), " ^");
}

TEST(EngineRunner, KeysTypedFasterThanTheirTonesShowAtOnceAndCutTheToneShort) {
    Engine e;
    e.s.exercise_lines = lesson({"asdf"});
    e.s.exercise_number = 2;  // no model line: row 10 shows only what is typed
    e.sim.type(" ");          // past the opening screen
    // Then a key every 10 ms, each tone a tick (55 ms) long.
    e.sim.type("asx", 5000, 10);
    std::vector<std::pair<int, std::int64_t>> echoes;  // column echoed on row 10, when
    e.sim.on_present([&](const Screen& screen, std::int64_t ms) {
        int shown = 0;
        while (shown < 4 && screen.text(10, 2 + shown, 1) != " ") ++shown;
        if (echoes.empty() || echoes.back().first != shown) echoes.emplace_back(shown, ms);
    });
    EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
    ASSERT_GE(echoes.size(), 3u);
    EXPECT_EQ(echoes[1], std::make_pair(1, std::int64_t{5000}));
    EXPECT_EQ(echoes[2], std::make_pair(2, std::int64_t{5010}));
    // Each tone starts at its key and ends where the next begins.
    std::vector<const SoundEvent*> tones;
    for (const SoundEvent& s : e.sim.sounds())
        if (s.kind == SoundEvent::Kind::Tone) tones.push_back(&s);
    ASSERT_EQ(tones.size(), 3u);
    EXPECT_EQ(tones[0]->start_ms, 5000);
    EXPECT_EQ(tones[0]->end_ms, 5010);
    EXPECT_EQ(tones[1]->start_ms, 5010);
    EXPECT_EQ(tones[1]->end_ms, 5020);
    EXPECT_EQ(tones[2]->freq_hz, 40);  // the wrong key's buzz, at once too
    EXPECT_EQ(tones[2]->start_ms, 5020);
}

TEST(EngineRunner, AutoCorrectGivesOneErrorTheHintAndMovesOn) {
    Engine e;
    e.s.settings.auto_correct_on = 1;
    e.s.exercise_lines = scored_lesson("ab");
    Script(e.sim).key("s").enters(16).text("x");
    EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
    EXPECT_EQ(e.at(9, 2, 1), "a");
    EXPECT_EQ(e.at(10, 2, 1), "a");
    EXPECT_EQ(e.at(11, 2, 2), " ^");
    EXPECT_EQ(e.s.last_exercise.error_keys, "a");
    EXPECT_EQ(e.s.last_exercise.typed_keys, "x");
    // The buzz, then the right-key tone.
    const auto& sounds = e.sim.sounds();
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2].freq_hz, 40);
    EXPECT_EQ(sounds[sounds.size() - 2].ticks, 2);
    EXPECT_EQ(sounds.back().freq_hz, 220);
    EXPECT_EQ(sounds.back().ticks, 1);
}

TEST(EngineRunner, ErrorsOfScoredLinesAreRecordedAndTotalled) {
    Engine e;
    e.s.settings.auto_correct_on = 0;
    e.s.exercise_lines = scored_lesson("ab");
    e.s.exercise_lines[16] = "q";
    e.s.last_exercise = {
        .average_speed = 30, .error_total = 7, .error_keys = "old", .typed_keys = "old"};
    // Line 16 (practice) with an error, line 17 with two, line 18 typed clean.
    e.sim.type("s");
    for (int n = 1; n <= 15; ++n) e.sim.key(keys::enter);
    e.sim.type("wq\rxxab\rab\r");
    EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
    // Left at line 19: what was typed so far is the last exercise.
    EXPECT_EQ(e.s.last_exercise.error_keys, "aa");
    EXPECT_EQ(e.s.last_exercise.typed_keys, "xx");
    EXPECT_EQ(e.s.last_exercise.error_total, 2);
    EXPECT_EQ(e.row(6), "              Progress Check");
    EXPECT_EQ(e.row(8), " Line # 19");
}

TEST(EngineRunner, ProgressCheckTitleAndBeepAtLine17) {
    for (int skipped : {15, 16}) {
        Engine e;
        e.s.exercise_lines = scored_lesson("ab");
        e.sim.type("s");
        for (int n = 0; n < skipped; ++n) e.sim.key(keys::enter);
        EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
        const bool at_17 = skipped == 16;
        EXPECT_EQ(e.has("Progress Check"), at_17);
        EXPECT_EQ(e.sounds(SoundEvent::Kind::Beep).size(), at_17 ? 1u : 0u);
    }
}

TEST(EngineRunner, EnterAtTheStartSkipsMidLineAbandonsBeforeTheLastCharIsAnError) {
    Engine e;
    e.s.settings.auto_correct_on = 0;
    e.s.exercise_lines = scored_lesson("abc");
    e.sim.type("s");
    for (int n = 1; n <= 16; ++n) e.sim.key(keys::enter);
    e.sim.key(keys::enter);  // line 17: skipped at once
    e.sim.type("ab\rc\r");   // line 18: Enter in place of c is a wrong key
    for (int n = 19; n <= 23; ++n) e.sim.key(keys::enter);
    e.sim.type("a\r");  // line 24: given up in the middle
    EXPECT_EQ(run_until_waiting([&] { return run_exercise(e.s); }), Stage::ProgressCheck);
    EXPECT_EQ(e.at(11, 5, 29), "You did not type entire line.");
    EXPECT_EQ(e.sounds(SoundEvent::Kind::Beep).size(), 2u);  // line 17 and the message
    EXPECT_EQ(e.s.last_exercise.error_keys, "c");
    EXPECT_EQ(e.s.last_exercise.typed_keys, "\r");
    EXPECT_EQ(e.s.last_exercise.error_total, 1);
    // Only line 18 was scored: 3 characters in no time count as one second,
    // 36 words a minute, and the other seven lines count 0: 36 / 8 rounds to 5.
    EXPECT_EQ(e.s.last_exercise.average_speed, 5);
}

TEST(EngineRunner, EscAndF1LeaveTheExercise) {
    struct Case {
        const char* name;
        const char* keys;
        Stage stage;
        const char* shown;
        int row;
        int col;
    } cases[] = {
        {"Esc at the opening", "\x1b", Stage::MainMenu, "Press any key", 11, 20},
        {"Esc while typing", "sa\x1b", Stage::MainMenu, "You pressed Esc!", 11, 5},
        {"F1 at the opening", "\n\r ", Stage::MainMenu, "Status of Special Keys", 5, 30},
        {"F1 while typing", "sa\n\r ", Stage::MainMenu, "Status of Special Keys", 5, 30},
    };
    for (const Case& c : cases) {
        Engine e;
        e.s.exercise_lines = lesson({"abc"});
        e.sim.type(c.keys);
        EXPECT_EQ(run_until_waiting([&] { return run_exercise(e.s); }), c.stage) << c.name;
        EXPECT_EQ(e.at(c.row, c.col, static_cast<int>(std::string(c.shown).size())), c.shown)
            << c.name;
    }
    Engine e;
    e.s.exercise_lines = lesson({"abc"});
    e.sim.type("sa\x1b");
    run_until_waiting([&] { return run_exercise(e.s); });
    EXPECT_EQ(e.at(11, 5, 16), "You pressed Esc!");
    EXPECT_EQ(e.sounds(SoundEvent::Kind::Beep).size(), 1u);
    EXPECT_GE(e.sim.time_ms(), 2000) << "the pause after the message";
}

TEST(EngineRunner, AnEmptyLineNeedsOnlyEnterAndOtherKeysAfterALineAreIgnored) {
    Engine e;
    e.s.exercise_lines = lesson({"", "ab"});
    e.sim.type("s\rabxyz\x1b\r");
    EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
    EXPECT_EQ(e.row(8), " Line # 3");
    EXPECT_EQ(e.tones_of(40), 0);
}

// A 60-character line typed in 36 seconds with 2 errors (auto-correct on).
const std::string sixty(60, 'f');
const std::string sixty_typed =
    std::string(10, 'f') + "g" + std::string(9, 'f') + "g" + std::string(39, 'f');

TEST(EngineRunner, ScoredLineSpeedByExercise) {
    struct Case {
        int exercise;
        int average;                // the line's speed over 8 lines, seven of them skipped
    } cases[] = {{9, 3}, {33, 2}};  // 20 words a minute, and 18 net of the 2 errors
    for (const Case& c : cases) {
        Engine e;
        e.s.settings.auto_correct_on = 1;
        e.s.exercise_number = c.exercise;
        e.s.exercise_lines = scored_lesson(sixty);
        Script script(e.sim);
        script.key("s").enters(16).line(sixty_typed, 36).enters(7);
        EXPECT_EQ(run_until_waiting([&] { return run_exercise(e.s); }), Stage::ProgressCheck);
        EXPECT_EQ(e.s.last_exercise.average_speed, c.average) << c.exercise;
        EXPECT_EQ(e.s.last_exercise.error_total, 2) << c.exercise;
        EXPECT_FALSE(run_until_waiting([&] { return progress_check(e.s); }));
        EXPECT_EQ(e.row(4),
                  " Your speed was " + std::to_string(c.average) + " Words/Minute with 2 errors.")
            << c.exercise;
    }
}

TEST(EngineRunner, TheWatchStartsAtTheLastKeyAtTheFirstPosition) {
    Engine e;
    e.s.settings.auto_correct_on = 0;
    e.s.exercise_lines = scored_lesson(sixty);
    Script script(e.sim);
    script.key("s").enters(16).key("x", 10000).line(sixty, 36).enters(7);
    EXPECT_EQ(run_until_waiting([&] { return run_exercise(e.s); }), Stage::ProgressCheck);
    // 60 characters in 36 seconds: 20 words a minute, 20 / 8 rounds to 3 (timed
    // from the first wrong key it would be 46 seconds, 15, and 2).
    EXPECT_EQ(e.s.last_exercise.average_speed, 3);
    EXPECT_EQ(e.s.last_exercise.error_total, 1);
}

TEST(EngineRunner, NetSpeedIsFlooredAtZero) {
    Engine e;
    e.s.settings.auto_correct_on = 0;
    e.s.exercise_number = 33;
    e.s.exercise_lines = scored_lesson("abc");
    Script script(e.sim);
    // Line 17: speed 3 less 5 errors counts 0, not -2; line 18 typed clean in
    // a second counts 36. (36 + 0) / 8 rounds to 5; 34 / 8 would give 4.
    script.key("s").enters(16).text("xxxxx").line("abc", 12).line("abc", 1).enters(6);
    EXPECT_EQ(run_until_waiting([&] { return run_exercise(e.s); }), Stage::ProgressCheck);
    EXPECT_EQ(e.s.last_exercise.average_speed, 5);
    EXPECT_EQ(e.s.last_exercise.error_total, 5);
}

TEST(EngineRunner, LineSpeedShownForAMomentWhenSwitchedOn) {
    for (int on : {0, 1}) {
        Engine e;
        e.s.settings.auto_correct_on = 1;
        e.s.settings.line_speed_on = on;
        e.s.exercise_lines = scored_lesson(sixty);
        Script script(e.sim);
        script.key("s").enters(16).line(sixty_typed, 36);
        // Nothing more is typed: the run stops in the pause of the display.
        e.sim.set_idle_cap_ms(500);
        EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
        if (on != 0) {
            EXPECT_EQ(e.at(13, 10, 29), "Typing speed 20 less 2 errors");
            EXPECT_EQ(e.at(14, 10, 33), "Net typing speed 18 words/minute.");
        } else {
            EXPECT_EQ(e.row(13), "");
            EXPECT_EQ(e.row(14), "");
            EXPECT_EQ(e.row(8), " Line # 18") << "no pause after the line";
        }
    }
}

TEST(EngineRunner, TheDisplayIsClearedAndKeysTypedMeanwhileDiscarded) {
    Engine e;
    e.s.settings.auto_correct_on = 1;
    e.s.settings.line_speed_on = 1;
    e.s.exercise_lines = scored_lesson(sixty);
    Script script(e.sim);
    script.key("s").enters(16).line(sixty_typed, 36);
    script.text("zz");  // typed during the 2-second display
    script.wait(2000).key("f");
    EXPECT_FALSE(run_until_waiting([&] { return run_exercise(e.s); }));
    EXPECT_EQ(e.row(13), "");
    EXPECT_EQ(e.row(14), "");
    EXPECT_EQ(e.row(8), " Line # 18");
    EXPECT_EQ(e.at(10, 2, 2), "f ");
    EXPECT_EQ(e.s.last_exercise.error_keys, "ff");
}

TEST(EngineRunner, The256thRecordedErrorFailsWithTextTooLong) {
    Engine e;
    script_too_many_errors(e);
    try {
        run_exercise(e.s);
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), fail::text_too_long);
    }
    EXPECT_EQ(e.s.last_exercise.error_keys, std::string(255, 'a'));
    EXPECT_EQ(e.s.last_exercise.typed_keys, std::string(255, 'x'));
    EXPECT_EQ(e.s.step, Step::RecordError);
}

}  // namespace
