// SPDX-License-Identifier: MIT
// State of QUORB for one run: the settings being changed, the password admitted
// at the gate, the register and the exercise titles. Each screen is a function
// that takes the state and returns the next stage.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "classdir/lab.h"
#include "classdir/menu_files.h"
#include "classdir/progress.h"
#include "classdir/settings.h"
#include "machine/machine.h"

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
    SetWidth = 1,
    ReadSettings = 10,
    Gate = 20,
    StartDrillsFromGate = 25,
    ReadRegister = 30,
    ReadTitles = 31,
    Menu = 40,
    SaveForDrills = 50,
    StartDrills = 51,
    SaveForExams = 55,
    StartExams = 56,
    Report = 100,
    Printer = 110,
    ReadNextDisk = 120,
    DeleteStudent = 200,
    RewriteRegister = 210,
    Switches = 300,
    Messages = 400,
    UserTests = 500,
    Delays = 600,
    Password = 700,
};

struct QuorbState {
    explicit QuorbState(Machine& machine) : m(machine) {}

    Machine& m;
    // Set before each step that can fail; the error handler shows its number.
    Step step = Step::SetWidth;

    Settings settings;
    // The settings as read at the start: a save writes only the fields this run changed.
    Settings as_read;
    // The password as admitted at the gate, or as changed by option j; field 9
    // is written from it, freshly hashed, when the module saves.
    std::string password;
    int wrong_attempts = 0;

    StudentTable students{};
    ExerciseTitles exercise_titles{};
    // The lab this class directory is part of, read after the gate; nothing
    // for a class on its own.
    std::optional<Lab> lab;
    // In a lab, the class directory whose register `students` holds: an index
    // into lab->classes, lab->current for this one's own. A multiple disk check
    // moves it on, and option c deletes in that register.
    std::size_t held_class = 0;

    // Where the continue prompt starts blanking: 0 clears the whole screen.
    int clear_from_row = 0;
    // The name option c is deleting, kept for a retried rewrite.
    std::string deleting;
};

}  // namespace clv::quorb
