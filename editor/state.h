// SPDX-License-Identifier: MIT
// Program-wide state of EXAMS: the settings, the exam lines and user words held
// in memory, the chosen kind and the working copy of make/revise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "classdir/settings.h"
#include "editor/user_files.h"
#include "machine/machine.h"

namespace clv::exams {

// Where the program goes on: each screen returns the next one.
enum class Stage {
    Start,  // title, settings and both user files (also the restart)
    MainMenu,
    Status,
    SubMenu,
    LookAt,
    MakeRevise,
    Save,  // write the working copy (retried after a full disk)
    CheerUp,
    Restore,       // the two confirmations
    RestoreRead,   // read the reference copy (retried while it cannot be opened)
    RestoreWrite,  // write the working file (retried while it cannot be written)
    StartDrills,
    StartQuorb,
};

// The steps that can fail, with the numbers the error handler shows
// (docs/EXAMS_STEPS.md lists them).
enum class Step {
    Title = 10,
    ReadSettings = 20,
    ReadExam = 30,
    ReadWords = 40,
    Menus = 100,
    LookAt = 200,
    Print = 210,
    MakeRevise = 300,
    SaveExam = 310,
    SaveWords = 320,
    Restore = 400,
    OpenExamCopy = 410,
    ReadExamCopy = 411,
    WriteExam = 412,
    OpenWordCopy = 420,
    ReadWordCopy = 421,
    WriteWords = 422,
    CheerUp = 500,
    StartDrills = 600,
    StartQuorb = 610,
};

struct ExamsState {
    explicit ExamsState(Machine& machine) : m(machine) {}

    Machine& m;
    // Set before each step that can fail; the error handler shows its number.
    Step step = Step::Title;

    Settings settings;
    std::vector<std::string> exam_lines = std::vector<std::string>(exam_line_count);
    std::vector<std::string> user_words = std::vector<std::string>(word_count);

    Kind kind = Kind::Exams;

    // Make/revise: the copy being edited, until it is saved or dropped.
    std::vector<std::string> working;

    // The entries in memory of the chosen kind.
    std::vector<std::string>& entries() { return kind == Kind::Exams ? exam_lines : user_words; }
};

}  // namespace clv::exams
