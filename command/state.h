// State of QUORB for one run: the settings being changed, the password admitted
// at the gate, the register and the exercise titles. Each screen is a function
// that takes the state and returns the next stage.
#pragma once

#include <string>

#include "common/machine.h"
#include "common/menu_files.h"
#include "common/progress.h"
#include "common/settings.h"

namespace clv::quorb {

// Where the module goes on: each screen or step returns the next one.
enum class Stage {
    Start,  // title screen, CONTROLS, the gate (also the start over)
    Gate,
    LoadClass,  // the register and the exercise titles, read after the gate
    Menu,
    ReportCards,      // a
    LineSpeed,        // b
    DeleteStudent,    // c
    Tunes,            // d
    Messages,         // e
    AutoCorrect,      // f
    UserTests,        // g
    Delays,           // h
    ShowNames,        // i
    Password,         // j
    RewriteRegister,  // the deletion written to REPORT.STU (retried from its opening)
    LeaveForDrills,   // save CONTROLS, start DRILLS (retried after a disk failure)
    LeaveForExams,    // save CONTROLS, start EXAMS
    DrillsUnsaved,    // start DRILLS without saving (a save given up at the error screen)
};

// The fixed numbers of the steps that can fail, shown by the "program bug" line.
// docs/QUORB_STEPS.md lists them.
enum class Step {
    set_width = 1,
    read_settings = 10,
    gate = 20,
    start_drills_from_gate = 25,
    read_register = 30,
    read_titles = 31,
    menu = 40,
    save_for_drills = 50,
    start_drills = 51,
    save_for_exams = 55,
    start_exams = 56,
    report = 100,
    printer = 110,
    read_next_disk = 120,
    delete_student = 200,
    rewrite_register = 210,
    switches = 300,
    messages = 400,
    user_tests = 500,
    delays = 600,
    password = 700,
};

struct QuorbState {
    explicit QuorbState(Machine& machine) : m(machine) {}

    Machine& m;
    // Set before each step that can fail; the error handler shows its number.
    Step step = Step::set_width;

    Settings settings;
    // The settings as read at the start: a save writes only the fields this run changed.
    Settings as_read;
    // The password as admitted at the gate, or as changed by option j; field 9
    // is written from it, freshly hashed, when the module saves.
    std::string password;
    int wrong_attempts = 0;

    StudentTable students{};
    ExerciseTitles exercise_titles{};

    // Where the continue prompt starts blanking: 0 clears the whole screen.
    int clear_from_row = 0;
    // The name option c is deleting, kept for a retried rewrite.
    std::string deleting;
};

}  // namespace clv::quorb
