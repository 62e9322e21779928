// The steps of DRILLS that can fail, with the fixed numbers the error handler's
// "program bug" line shows. The hub's steps are below 100, the exercise
// engine's 500-999. docs/DRILLS_STEPS.md lists them with what each can meet.
#pragma once

namespace clv::drills {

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
    ExerciseOpening = 510,  // the opening screen of an exercise
    Typing = 520,           // the screens and keys of the 24 lines
    RecordError = 530,      // one entry more in error_keys / typed_keys
    ScoreLine = 540,        // timing and scoring a progress-check line
    ProgressScreen = 600,   // band, target, arrow, tune, messages
    RecordQuestion = 610,   // "Record results of ..." and its key
    StoreResult = 620,      // the result put in the student's slots
    WriteProgress = 630,    // REPORT.STU rewritten from its opening
    AnalysisPrompt = 640,   // "Press F2 to analyze errors."
    AnalysisTally = 700,    // "Analyzing!" and the tally
    AnalysisTable = 710,    // the table of errors
    AnalysisAdvice = 720,   // the advice, its tune and what was typed
};

// The number the "program bug" line shows.
constexpr int step_number(Step step) { return static_cast<int>(step); }

}  // namespace clv::drills
