// SPDX-License-Identifier: MIT
// The command menu: ten options a-j, and the two ways out of the module, both
// saving the settings first.
#include "classdir/password.h"
#include "command/prompts.h"
#include "command/rules.h"
#include "command/stages.h"
#include "kit/step_guard.h"

namespace clv::quorb {

namespace {

// Called before the key loop and again after a refused key, so the way out is on the screen each
// time the menu waits.
void show_esc_line(QuorbState& s) {
    show(s, 19, 24, "Esc", Video::Reverse);
    show(s, 19, 27, " for Bulletin Board");
}

// Indexed by the letter typed minus 'a', so the order must match the labels command_menu draws:
// 'c' gives index 2, DeleteStudent.
constexpr Stage option_stages[] = {
    Stage::ReportCards, Stage::LineSpeed, Stage::DeleteStudent, Stage::Tunes,     Stage::Messages,
    Stage::AutoCorrect, Stage::UserTests, Stage::Delays,        Stage::ShowNames, Stage::Password,
};

}  // namespace

Stage command_menu(QuorbState& s) {
    s.step = Step::Menu;
    open_screen(s.m, Box{4, 11, 14, 57});
    // Keys typed ahead on an earlier screen must not count as a selection here.
    s.m.flush_keys();
    show(s, 2, 36, "QUORB");
    s.m.play(chime_menu);
    show(s, 3, 32, "Command Module");
    show(s, 6, 15, " a         b         c          d         e     ");
    show(s, 7, 15, "Progress  Show      Delete     Add or    Add    ");
    show(s, 8, 15, "Report    Typing    Student    Remove     A     ");
    show(s, 9, 15, "Card      Speed     Name       Tunes     Message");
    show(s, 11, 15, " f         g         h          i         j   ");
    show(s, 12, 15, "Auto      User      Change     Auto      Change ");
    show(s, 13, 15, "Correct   Test      Time       Show      QUORB");
    show(s, 14, 15, "Errors    System    Delay      Names     Password");
    show(s, 18, 24, "Your selection?");
    show_esc_line(s);
    for (;;) {
        const Key key = s.m.get_key();
        // Leaving by Esc still writes the settings, since LeaveForDrills runs leave_for_drills.
        if (key == keys::esc) return Stage::LeaveForDrills;
        if (is_menu_option(key)) {
            s.m.play(chime_option);
            // The index is not checked again, so is_menu_option must accept nothing outside a-j; a
            // longer range needs a longer table.
            return option_stages[key[0] - 'a'];
        }
        s.m.beep();
        show(s, 20, 24, "Type a - j, not " + key);
        show_esc_line(s);
    }
}

// The caller names the step because the error handler picks the stage to resume from s.step:
// SaveForDrills comes back to LeaveForDrills, SaveForExams to LeaveForExams.
void save_settings(QuorbState& s, Step step) {
    const StepGuard saving(s.step, step);
    // Works on a copy, and s.settings is replaced once update_settings has returned. A write that
    // throws therefore leaves the settings in memory as they were for the next try.
    Settings edited = s.settings;
    edited.file_tag = "QUORb";
    set_password(s.m.passwords(), edited, s.password);
    // Three versions meet here: `now`, supplied by update_settings, `as_read`, the copy start_up
    // kept, and `edited`, this run's values.
    s.settings = update_settings(
        s.m.disk(), [&](Settings& now) { apply_changed_fields(now, s.as_read, edited); });
}

void leave_for_drills(QuorbState& s) {
    save_settings(s, Step::SaveForDrills);
    s.step = Step::StartDrills;
    s.m.start_program("DRILLS.EXE");
}

// Reached through Stage::DrillsUnsaved, when Esc at the error screen gives up a save.
void leave_unsaved(QuorbState& s) {
    s.step = Step::StartDrills;
    s.m.start_program("DRILLS.EXE");
}

void leave_for_exams(QuorbState& s) {
    save_settings(s, Step::SaveForExams);
    s.step = Step::StartExams;
    s.m.start_program("EXAMS.EXE");
}

}  // namespace clv::quorb
