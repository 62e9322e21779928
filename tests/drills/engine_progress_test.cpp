// SPDX-License-Identifier: MIT
// The progress check: bands with the arrow, its tones and the tunes, the
// messages, the record question and the recording of the result.
#include "tests/drills/engine_fixture.h"

namespace {

using namespace engine_test;

// The arrow: two blanks, ">>>", four double horizontal lines and the point.
const std::string arrow = "  >>>\xCD\xCD\xCD\xCD>";

// The last exercise as the runner leaves it.
ExerciseResult typed(int average, int errors) {
    // Fields not named here take their defaults, so the tests vary speed and error count alone.
    return {.average_speed = average, .error_total = errors};
}

// The band follows from average against target, and the stop column tells the bands apart only in
// part: 56 is shared by the three from five words a minute above target upwards, which differ in
// tune, messages and blinking.
struct BandCase {
    const char* name;
    int average;
    int target;
    int errors;
    int column;  // where the arrow stops
    const char* tune;
    const char* row18;  // at column 40 (band 6: column 30)
    const char* row19;
};

const BandCase band_cases[] = {
    {"19 against 20", 19, 20, 2, 50, "MB ML T200 o2 l4 b g+ o3 c o2 b g+ e a e o3 c o2 b2",
     "You almost missed target speed range!", "Please increase typing speed."},
    {"20 against 20", 20, 20, 2, 53, "MB MN T255 o3 l4 e a e a o4 c o3 a o4 c e c f e c",
     "Almost a Bull's-eye.", "Please increase typing speed."},
    {"25 against 20", 25, 20, 2, 56,
     "MB ML T255 o3 l4 a o4 c8 o3 a o4 c8 o3 a o4 c8 o3 e8 f+8 g+8 a.", "Bull's-eye!",
     "You made target speed!"},
    {"30 with errors", 30, 20, 1, 56, "MB MN T200 o2 L4 f a a o3 c c f f.", "Heavenly typing!",
     "Exceeded target speed!"},
    {"30 without errors", 30, 20, 0, 56,
     "MB MN T175 l4 o3 c f f g g o4 c2 o3 a8 f f8 a f d b-2 g e8 f",
     "Exceeded target speed with no errors!", ""},
    {"9 against 15", 9, 15, 3, 40, "MB MN T135 o1 L4 g g g e-. o0 f f f d.", "",
     "Not up to target speed."},
};

TEST(EngineProgress, EveryBandWithItsArrowTonesTuneAndMessages) {
    for (const BandCase& c : band_cases) {
        Engine e;
        e.s.last_exercise = typed(c.average, c.errors);
        e.s.target_speed = c.target;
        e.s.settings.tunes_on = 1;
        // No answer: the run stops at the record question, before row 23 is cleared.
        EXPECT_FALSE(run_until_waiting([&] { return progress_check(e.s); })) << c.name;
        const int column = c.column;
        // Column 40 is the stop of the lowest band alone, so it serves as the mark for the arrow
        // that drops.
        const bool falls = c.column == 40;
        // Blinking begins at ten above target: 30 against 20 blinks, 25 against 20 does not.
        const bool blinks = c.average >= c.target + 10;
        const bool no_errors = blinks && c.errors == 0;

        // The rising tones of the flight, one per column, and the fall of band 1.
        std::vector<double> expected_tones;
        // One tone per column at column + 40 Hz: a stop at 50 gives 50 tones, from 41 to 90 Hz.
        // Comparing the whole list also catches a missing, extra or misplaced tone.
        for (int col = 1; col <= column; ++col) expected_tones.push_back(col + 40);
        // The fall goes on from the flight's last tone, 80 Hz at column 40, with twelve more: 100
        // - 11 = 89 Hz down to 100 - 22 = 78 Hz, 52 tones in all.
        if (falls)
            for (int r = 11; r <= 22; ++r) expected_tones.push_back(100 - r);
        std::vector<double> tones;
        for (const SoundEvent& s : e.sounds(SoundEvent::Kind::Tone)) tones.push_back(s.freq_hz);
        EXPECT_EQ(tones, expected_tones) << c.name;

        // After a fall the arrow must stand on row 23 and have left nothing on row 11; otherwise
        // it stays on row 11 with the path behind it wiped.
        if (falls) {
            EXPECT_EQ(e.at(23, 40, 10), arrow) << c.name;
            EXPECT_EQ(e.at(11, 40, 10), std::string(10, ' ')) << c.name;
        } else {
            EXPECT_EQ(e.at(11, column, 10), arrow) << c.name;
            EXPECT_EQ(e.at(11, 1, column - 1), std::string(column - 1, ' ')) << c.name;
        }
        // The arrow's text starts with two blanks, so its first visible character is at column +
        // 2.
        EXPECT_EQ(e.cell(11, column + 2).fg, blinks ? 31 : 7) << c.name << ": the arrow";
        // The target needs more than the arrow does: at ten above target one error still lets the
        // arrow blink but keeps the target plain.
        EXPECT_EQ(e.cell(9, 59).fg, no_errors ? 31 : 7) << c.name << ": the target";

        const auto tunes = e.sounds(SoundEvent::Kind::Tune);
        ASSERT_EQ(tunes.size(), 1u) << c.name;
        EXPECT_EQ(tunes[0].text, c.tune) << c.name;

        const int col18 = no_errors ? 30 : 40;
        // Just as many characters as the expected text are compared, so an empty row18 or row19
        // checks nothing. That is why the error-free band has the separate test of the whole of
        // row 19 below.
        EXPECT_EQ(e.at(18, col18, 45).substr(0, std::string(c.row18).size()), c.row18) << c.name;
        EXPECT_EQ(e.at(19, 40, 41).substr(0, std::string(c.row19).size()), c.row19) << c.name;
        if (no_errors) {
            EXPECT_EQ(e.row(19), "") << c.name;
        }
    }
}

TEST(EngineProgress, TheFallingArrowIsShownOnEachRowOneTickApart) {
    Engine e;
    e.s.last_exercise = typed(9, 3);  // 9 against 15: the arrow falls
    e.s.target_speed = 15;
    std::vector<std::pair<int, std::int64_t>> falls;  // row shown at column 40, when
    // The observer has to be set before the run, since it sees the screen only as it is presented.
    // A row is noted once, at its first showing, however often the same picture is presented
    // again; row 11 is left out because the arrow is there before it falls.
    e.sim.on_present([&](const Screen& screen, std::int64_t ms) {
        for (int r = 12; r <= 23; ++r)
            if (screen.text(r, 40, 10) == arrow && (falls.empty() || falls.back().first != r))
                falls.emplace_back(r, ms);
    });
    run_until_waiting([&] { return progress_check(e.s); });
    // Rows 12 to 23 make twelve entries; a skipped row would show as a smaller count.
    ASSERT_EQ(falls.size(), 12u);
    for (std::size_t i = 0; i < falls.size(); ++i) {
        EXPECT_EQ(falls[i].first, 12 + static_cast<int>(i));
        if (i > 0) {
            // One tick counts as 55 ms, so row 23 appears 11 * 55 = 605 ms after row 12.
            EXPECT_EQ(falls[i].second - falls[i - 1].second, 55) << "row " << 12 + i;
        }
    }
}

TEST(EngineProgress, TheTargetFigure) {
    Engine e;
    e.s.last_exercise = typed(20, 0);
    // The answer takes the run past the record question, so the figure is checked as it stands
    // after the rows below have changed.
    e.sim.type("n");
    run_until_waiting([&] { return progress_check(e.s); });
    const std::string lower(14, '\xDC'), upper(14, '\xDF');
    // The roof widens by two columns on both sides per row: 2 wide at column 65, 6 at 63, 10 at
    // 61, then the 14 of the top edge at 59. A change to one width needs its start column moved by
    // half as much.
    EXPECT_EQ(e.at(5, 65, 2), "/\\");
    EXPECT_EQ(e.at(6, 63, 6), "/    \\");
    EXPECT_EQ(e.at(7, 61, 10), "/        \\");
    EXPECT_EQ(e.at(8, 59, 14), lower);
    EXPECT_EQ(e.at(9, 59, 14), "\xDB            \xDB");
    // The widths are 1 + 2 + 1 + 6 + 1 + 2 + 1 = 14, which puts the outer walls at columns 59 and
    // 72 and the inner ones at 62 and 69.
    EXPECT_EQ(e.at(10, 59, 14), "\xDB  \xDB\xDF\xDF\xDF\xDF\xDF\xDF\xDB  \xDB");
    EXPECT_EQ(e.at(12, 59, 14), "\xDB  \xDB\xDC\xDC\xDC\xDC\xDC\xDC\xDB  \xDB");
    EXPECT_EQ(e.at(13, 59, 14), "\xDB            \xDB");
    EXPECT_EQ(e.at(14, 59, 14), upper);
    // Band 3 stops the arrow at 53, its point over the target's left inner wall.
    EXPECT_EQ(e.at(11, 53, 20), arrow + "  \xDB\xDB  \xDB  \xDB");
}

TEST(EngineProgress, TunesOffSilencesBands1To5OnlyTunesOn2OnlyBand6) {
    struct Case {
        int tunes_on;
        int average;
        int errors;
        bool tune;
    } cases[] = {
        {0, 20, 2, false}, {0, 30, 0, false}, {2, 20, 2, false},
        {2, 30, 1, false}, {2, 30, 0, true},  {1, 9, 0, true},
    };
    // The error count matters under setting 2: 30 without errors plays and 30 with one error does
    // not. Setting 0 silences the error-free band as well.
    for (const Case& c : cases) {
        Engine e;
        e.s.settings.tunes_on = c.tunes_on;
        e.s.last_exercise = typed(c.average, c.errors);
        e.sim.type("n");
        run_until_waiting([&] { return progress_check(e.s); });
        EXPECT_EQ(e.sounds(SoundEvent::Kind::Tune).size(), c.tune ? 1u : 0u)
            << c.tunes_on << " " << c.average;
        // The arrow's tones do not depend on the tunes switch.
        EXPECT_FALSE(e.sounds(SoundEvent::Kind::Tone).empty());
        EXPECT_EQ(e.at(1, 25, 17), "Progress Analysis");
    }
}

TEST(EngineProgress, ReportLinesQuestionAndTheOfferOfTheAnalysis) {
    struct Case {
        const char* keys;
        std::optional<Stage> stage;
    } cases[] = {{"n", std::nullopt},
                 {"n\f", Stage::ErrorAnalysis},
                 {"n ", Stage::ReportCard},
                 {"n\r", Stage::ReportCard}};
    // In the scripted keys \f acts as F2. After "n" alone the run still waits, hence no stage; the
    // key that follows picks the analysis or the report card.
    for (const Case& c : cases) {
        Engine e;
        e.s.last_exercise = typed(21, 2);
        e.sim.type(c.keys);
        EXPECT_EQ(run_until_waiting([&] { return progress_check(e.s); }), c.stage) << c.keys;
        EXPECT_EQ(e.at(1, 25, 17), "Progress Analysis");
        EXPECT_EQ(e.cell(1, 25).bg, 7);
        EXPECT_EQ(e.row(4), " Your speed was 21 Words/Minute with 2 errors.");
        EXPECT_EQ(e.sim.files().writes_of("REPORT.STU"), 0);
        // The two prompts are looked at only while the run is still waiting at them.
        if (!c.stage) {
            EXPECT_EQ(e.row(21), " Press F2 to analyze errors.");
            EXPECT_EQ(e.row(22), " Press space bar to continue.");
        }
    }
    // This run gets no answer, because an answer replaces the question on row 21 with the F2
    // prompt.
    Engine e;
    e.sim.type("");
    EXPECT_FALSE(run_until_waiting([&] { return progress_check(e.s); }));
    EXPECT_EQ(e.row(21), " Record results of Exercise 9 exercise  Y/N?");
}

TEST(EngineProgress, YesRecordsTheResultAndRewritesTheFile) {
    Engine e;
    e.s.last_exercise = typed(21, 3);
    e.s.exercise_number = 49;
    e.s.students[1].name = "BOB";
    e.register_on_disk();
    e.sim.type("y");
    // The result is put into the table here and written to disk by the next stage, so a failed
    // write can be repeated without recording the result twice.
    EXPECT_EQ(run_until_waiting([&] { return progress_check(e.s); }), Stage::RecordResult);
    EXPECT_EQ(e.s.students[0].slots[0], (Slot{49, 21, 3}));
    EXPECT_FALSE(run_until_waiting([&] { return record_result(e.s); }));
    EXPECT_EQ(e.sim.files().writes_of("REPORT.STU"), 1);
    const StudentTable on_disk = parse_progress(e.sim.file("REPORT.STU"));
    // The file is rewritten as a whole, so the other students' entries, such as BOB, must come
    // through unchanged.
    EXPECT_EQ(on_disk, e.s.students);
    EXPECT_EQ(on_disk[1].name, "BOB");
    EXPECT_EQ(e.row(21), " Press F2 to analyze errors.");
}

TEST(EngineProgress, RecordingWithAllSlotsUsedDropsTheOldest) {
    Engine e;
    // Number, speed and errors differ from slot to slot, so a shift by the wrong amount cannot go
    // unseen.
    for (int j = 0; j < 10; ++j) e.s.students[0].slots[j] = Slot{j + 1, 10 + j, j};
    e.s.last_exercise = typed(18, 3);
    e.s.exercise_number = 9;
    e.register_on_disk();
    // The capital letter counts as yes too. The blank stays queued for record_result, where it
    // leads on to the report card.
    e.sim.type("Y ");
    EXPECT_EQ(run_until_waiting([&] { return progress_check(e.s); }), Stage::RecordResult);
    EXPECT_EQ(run_until_waiting([&] { return record_result(e.s); }), Stage::ReportCard);
    const StudentTable on_disk = parse_progress(e.sim.file("REPORT.STU"));
    // Slot j now holds what was in slot j + 1: slot 0 has {2, 11, 1}, and {1, 10, 0} is gone. The
    // new result takes the last slot.
    for (int j = 0; j < 9; ++j) EXPECT_EQ(on_disk[0].slots[j], (Slot{j + 2, 11 + j, j + 1}));
    EXPECT_EQ(on_disk[0].slots[9], (Slot{9, 18, 3}));
}

}  // namespace
