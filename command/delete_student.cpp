// SPDX-License-Identifier: MIT
// Option c: one student and all of the student's results leave the register;
// the later entries move up and REPORT.STU is rewritten at once.
#include "command/lab_class.h"
#include "command/prompts.h"
#include "command/rules.h"
#include "command/stages.h"

namespace clv::quorb {

Stage delete_student(QuorbState& s) {
    s.step = Step::DeleteStudent;
    Screen& screen = s.m.screen();
    for (;;) {
        option_screen(s, {.title = "Option c    Delete Student Name"});
        show(s, 8, 15, "Current names:");
        // In a lab, the class directory whose register a deletion changes.
        if (in_lab(s)) show(s, 8, 30, held_class_text(s, "(class directory ", " of the lab)", 51));
        names_grid(s, 10);
        show(s, 13, 15, "Delete name  Y/N?");
        const Answer answer = answer_key(s).answer;
        if (answer == Answer::Escape) return Stage::Menu;
        if (answer == Answer::No) {
            s.m.beep();
            continue;
        }
        next_row(s, 15);
        screen.print("Who?", End::Stay);
        EnteredName who = name_prompt(s, 18, Echo::Plain);
        if (who.how != EnteredName::How::Name) continue;
        next_row(s, 15);
        screen.print("Are you sure  Y/N?", End::Stay);
        if (answer_key(s).answer != Answer::Yes) {
            s.m.beep();
            continue;
        }
        if (find_student(s.students, who.name) == 0) {
            next_row(s, 15);
            screen.print("Name not found!", End::Stay);
            s.m.beep();
            pause(s);
            continue;
        }
        s.deleting = who.name;
        return Stage::RewriteRegister;
    }
}

Stage rewrite_register(QuorbState& s) {
    s.step = Step::RewriteRegister;
    // Under the class lock, from the register as it is now: another run may
    // have recorded results since it was read. In a lab, the register is that
    // of the class directory held, the last a multiple disk check read.
    with_held_disk(s, [&](Disk& disk) {
        s.students =
            update_progress(disk, [&](StudentTable& now) { delete_student(now, s.deleting); });
    });
    s.deleting.clear();
    return Stage::DeleteStudent;
}

}  // namespace clv::quorb
