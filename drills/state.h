// SPDX-License-Identifier: MIT
// Program-wide state of DRILLS: its stages, the steps that can fail and
// everything its screens share for one run. Each screen is a function that takes
// the state and returns the next stage (stages.h).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "classdir/class_options.h"
#include "classdir/progress.h"
#include "classdir/settings.h"
#include "machine/machine.h"

namespace clv::drills {

// Where the program goes on: each screen or step returns the next one.
enum class Stage {
    Start,        // start-up from the beginning (also the restart)
    TitleScreen,  // title screen entry: nothing is read again
    BulletinBoard,
    Options,
    SignIn,
    ReportCard,
    MainMenu,
    SubMenu,
    LoadExercise,  // read the lesson file of the chosen exercise
    Exercise,      // the exercise's opening screen with its lines loaded
    ProgressCheck,
    RecordResult,  // write the progress file (retried from its opening)
    ErrorAnalysis,
    StartZinger,  // start the word game (retried after a disk failure)
    StartQuorb,   // start the command module (retried after a disk failure)
    Practice,     // make the drill of the student's missed keys (or offer the next exercise)
};

// The steps of DRILLS that can fail, with the fixed numbers the error handler's
// "program bug" line shows. The hub's steps are below 100, the exercise
// engine's 500-999. docs/DRILLS_STEPS.md lists them with what each can meet.
enum class Step {
    None = 0,
    // The hub.
    SetWidth = 1,       // setting the screen width
    ReadSettings = 5,   // CONTROLS
    StartHello = 41,    // "HELLO.EXE"
    StartZinger = 42,   // "ZINGER.EXE"
    StartQuorb = 43,    // "QUORB.BIN"
    HubScreen = 50,     // drawing and prompts of the hub's screens
    ReadProgress = 81,  // REPORT.STU
    ReadMainMenu = 82,  // MAINMENU
    ReadSubMenu = 83,   // SUBMENU
    // The exercise engine.
    ReadLesson = 500,       // open, read 24 lines, close a lesson file
    ReadUserExam = 501,     // the same for USEREXAM
    ReadPractice = 505,     // HISTORY.STU and the lesson files, for a practice drill
    ExerciseOpening = 510,  // the opening screen of an exercise
    Typing = 520,           // the screens and keys of the 24 lines
    RecordError = 530,      // one entry more in the error records
    ScoreLine = 540,        // timing and scoring a progress-check line
    ProgressScreen = 600,   // band, target, arrow, tune, messages
    RecordQuestion = 610,   // "Record results of ..." and its key
    StoreResult = 620,      // the result put in the student's slots
    WriteProgress = 630,    // REPORT.STU rewritten from its opening
    RegisterDamaged = 635,  // REPORT.STU damaged: the result kept in HISTORY.STU alone
    AnalysisPrompt = 640,   // "Press F2 to analyze errors."
    AnalysisTally = 700,    // "Analyzing!" and the tally
    AnalysisTable = 710,    // the table of errors
    AnalysisAdvice = 720,   // the advice, its tune and what was typed
};

// The number the "program bug" line shows.
constexpr int step_number(Step step) { return static_cast<int>(step); }

// What an exercise gives: the average speed of its progress check, the errors
// of its scored lines and the record of each, for the progress check, the
// recording and the error analysis.
struct ExerciseResult {
    int average_speed = 0;
    int error_total = 0;
    int scored_characters = 0;  // of the progress-check lines typed to their end
    // Per recorded error: the expected character, and the first character of
    // the key typed instead (NUL for a special key).
    std::string error_keys;
    std::string typed_keys;
};

struct DrillsState {
    explicit DrillsState(Machine& machine) : m(machine) {}

    Machine& m;
    // The current step number: set before each step that can fail, shown by the
    // error handler's general path.
    Step step = Step::None;

    Settings settings;
    ClassOptions options;      // the class settings beside CONTROLS, read at start
    bool data_loaded = false;  // the register and the menus have been read
    StudentTable students{};
    std::array<std::string, 9> topic_titles{};      // 1-8
    std::array<std::string, 50> exercise_titles{};  // 1-49
    std::array<std::string, 17> key_rows{};         // 1-16
    std::array<std::string, 19> lesson_keys{};      // 1-18

    int current_student = 0;  // 1-15
    // Names registered in this run and not yet in REPORT.STU, in order: they go
    // into it with the next recorded result.
    std::vector<std::string> new_names;

    int topic_number = 0;
    std::string exercise_letter;
    int first_exercise = 0;
    int exercise_number = 0;  // 1-48, 49 the user-made exam

    int target_speed = 0;
    std::array<std::string, 25> exercise_lines{};  // 1-24
    // The last exercise typed, as far as it went.
    ExerciseResult last_exercise;
    bool rerun_offer = false;
    int recommended_exercise = 0;  // 1-18, set with rerun_offer by the error analysis
    // The report card that follows the error analysis offers a practice drill
    // (the class's practise-missed option); the card clears it once offered.
    bool practice_offer = false;
    int analysed_exercise = 0;  // the exercise number the error analysis was of
};

// Fill `key_rows` and `lesson_keys` with the built-in key tables.
void set_key_tables(DrillsState& s);

}  // namespace clv::drills
