// SPDX-License-Identifier: MIT
// Start-up of EXAMS: the title screen, the settings and both user files.
#include "classdir/settings.h"
#include "editor/prompts.h"
#include "editor/stages.h"

namespace clv::exams {

// Draws the title, then fills the settings, exam lines and user words from the disk, naming the
// step before each read so that a failure shows that read's own number.
Stage start_up(ExamsState& s) {
    s.step = Step::Title;
    open_screen(s.m, Box{5, 18, 12, 44});
    show(s.m.screen(), 7, 28, "Clavitor");
    show(s.m.screen(), 9, 24, " Develop Exams & Zinger Words ", Video::Reverse);
    show(s.m.screen(), 11, 37, "made for");
    show(s.m.screen(), 12, 32, "the instructor who");
    show(s.m.screen(), 13, 28, "writes the class's own tests");

    s.step = Step::ReadSettings;
    s.settings = read_settings(s.m.disk());
    s.step = Step::Title;
    // The gate stands after the settings are in the state and before either user file is read.
    password_gate(s);
    s.step = Step::ReadExam;
    s.exam_lines = read_user_file(s.m.disk(), Kind::Exams);
    s.step = Step::ReadWords;
    s.user_words = read_user_file(s.m.disk(), Kind::Words);

    s.step = Step::Title;
    s.m.play(chime);
    press_any_key(s);
    return Stage::MainMenu;
}

}  // namespace clv::exams
