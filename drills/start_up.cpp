// SPDX-License-Identifier: MIT
// Start-up of DRILLS: screen and function keys, the settings, the title screen,
// the one-time reading of the register and the menus, and the key tables.
#include <string>

#include "classdir/class_options.h"
#include "classdir/progress.h"
#include "classdir/settings.h"
#include "drills/course_files.h"
#include "drills/prompts.h"
#include "drills/stages.h"
#include "kit/box.h"

namespace clv::drills {

// Takes the program from setting up the screen to having the class data in memory. start_up reads
// the settings and clears data_loaded; the title screen then reads the register, menus and key
// tables once, and later visits skip that. Each reading sets s.step first, because the error
// handler chooses its message and the stage to resume from the step that failed.
void set_key_tables(DrillsState& s) {
    // Entry 0 is an empty filler in both tables, so that rows and lessons count from 1.
    s.key_rows = {"",      "QWERT",    "qwert",   "YUIOP{}", "yuiop[]", "ASDFG",
                  "asdfg", "HJKL:\"~", "hjkl;'`", "|ZXCVB",  "\\zxcvb", "NM<>?",
                  "nm,./", "12345",    "!@#$%",   "67890-=", "^&*()_+"};
    s.lesson_keys = {"",      "asdf jkl;", "gh",  "eic",   "yn",          "?,.:", "tb",
                     "rv",    "um",        "wx",  "op",    "qz",          "\",",  "12345",
                     "67890", "pad",       "pad", "!@#$%", "^&*()_-+=<>/"};
}

Stage start_up(DrillsState& s) {
    s.step = Step::SetWidth;
    s.m.screen().set_width(80);
    s.m.assign_function_key(1, "\n\r");
    s.m.assign_function_key(2, "\f\r");
    // A restart comes through here too, and clearing this makes the title screen read the class
    // data again.
    s.data_loaded = false;
    read_class_settings(s);
    return Stage::TitleScreen;
}

void read_class_settings(DrillsState& s) {
    s.step = Step::ReadSettings;
    s.settings = read_settings(s.m.disk());
    s.options = read_class_options(s.m.disk());
}

void read_class_data(DrillsState& s) {
    // Set before the reading is done: recovery_for answers a failure in these steps with
    // Stage::Start, where start_up clears it again.
    s.data_loaded = true;
    s.step = Step::ReadProgress;
    s.students = read_progress(s.m.disk());
    s.step = Step::ReadMainMenu;
    s.topic_titles = read_main_menu(s.m.disk());
    s.step = Step::ReadSubMenu;
    s.exercise_titles = read_sub_menu(s.m.disk());
    set_key_tables(s);
}

Stage title_screen(DrillsState& s) {
    s.step = Step::HubScreen;
    open_screen(s.m, {2, 8, 20, 60}, 4, 25, "Clavitor");
    show(s, 5, 35, "typing drills");
    show(s, 6, 31, "for the classroom");
    show(s, 7, 27, "one key at a time, by ear");
    show(s, 10, 22, " Instructor's Bulletin Board ", Video::Reverse);
    show(s, 12, 13, s.settings.message1);
    show(s, 13, 13, s.settings.message2);
    if (s.data_loaded) return Stage::BulletinBoard;

    show(s, 19, 13, "Just a moment please ");
    read_class_data(s);
    return Stage::BulletinBoard;
}

}  // namespace clv::drills
